#include "shell/mdichild.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>

#include "core/shell/mdichild.h"
#include "platform/tdialog.h"
#include "resources/strings.h"

namespace {

// Every document window shows the one icon: an icon made for each window would leave that
// window's scaled pictures in the pixmap cache long after it was closed.
const QIcon &documentIcon()
{
    static const QIcon icon(QString::fromLatin1(DocumentIcon));
    return icon;
}

} // namespace

TTLVMDIChild::TTLVMDIChild(QMdiArea &parent, const char *title, TDialog *clientWnd)
    : QMdiSubWindow(nullptr,
                    Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , PClient(clientWnd)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setCaption(QString::fromLocal8Bit(title));
    setWindowIcon(documentIcon());
    setWidget(clientWnd);
    // The dialog's own caption bar is drawn active only while this window is.
    connect(this, &QMdiSubWindow::windowStateChanged, clientWnd,
            [clientWnd](Qt::WindowStates, Qt::WindowStates state) {
                clientWnd->setCaptionActive(state.testFlag(Qt::WindowActive));
            });
    clientWnd->setCaptionActive(false);

    // The system menu offers only what the window can do. Its Close takes Ctrl+F4 and
    // Ctrl+W on every platform: Qt's standard Close key is only one of them, and which one
    // depends on the desktop.
    if (QMenu *menu = systemMenu()) {
        for (QAction *action : menu->actions()) {
            const QString name = action->text().remove(u'&');
            if (name == u"Size" || name == u"Maximize" || name == u"Stay on Top")
                menu->removeAction(action);
            else if (name == u"Close")
                action->setShortcuts({ QKeySequence(Qt::CTRL | Qt::Key_F4),
                                       QKeySequence(Qt::CTRL | Qt::Key_W) });
        }
    }

    parent.addSubWindow(this);
    clientWnd->SetupWindow();
    show();
    setFixedSize(sizeHint());
    parent.setActiveSubWindow(this);

    markUnchanged();
    connect(clientWnd, &TDialog::contentsChanged, this, &TTLVMDIChild::showChanged);
}

void TTLVMDIChild::setCaption(const QString &caption)
{
    m_caption = caption;
    // "[*]" is where Qt shows the modified marker; one in the name itself is doubled so
    // that it shows as it is.
    QString title = caption;
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title + QStringLiteral("[*]"));
}

bool TTLVMDIChild::isChanged() const
{
    return PClient->boundTexts() != m_unchangedTexts;
}

void TTLVMDIChild::markUnchanged()
{
    m_unchangedTexts = PClient->boundTexts();
    setWindowModified(false);
}

void TTLVMDIChild::showChanged()
{
    setWindowModified(isChanged());
}

void TTLVMDIChild::closeEvent(QCloseEvent *event)
{
    if (canClose && !canClose()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

TTLVMDIChild::~TTLVMDIChild()
{
    ReleaseDocument(PClient);
    emit released();
}
