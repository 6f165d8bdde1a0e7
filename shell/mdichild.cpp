#include "shell/mdichild.h"

#include <QAction>
#include <QIcon>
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
    setWindowTitle(QString::fromLocal8Bit(title));
    setWindowIcon(documentIcon());
    setWidget(clientWnd);

    // The system menu offers only what the window can do; its Close keeps Ctrl+F4.
    if (QMenu *menu = systemMenu()) {
        for (QAction *action : menu->actions()) {
            const QString name = action->text().remove(u'&');
            if (name == u"Size" || name == u"Maximize" || name == u"Stay on Top")
                menu->removeAction(action);
        }
    }

    parent.addSubWindow(this);
    clientWnd->SetupWindow();
    show();
    setFixedSize(sizeHint());
    parent.setActiveSubWindow(this);
}

TTLVMDIChild::~TTLVMDIChild()
{
    ReleaseDocument(PClient);
    emit released();
}
