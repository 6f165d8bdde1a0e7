#include "shell/mdiframe.h"

#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "commands/mdiclien.h"
#include "core/shell/misc.h"
#include "resources/menu.h"
#include "resources/strings.h"
#include "shell/mdichild.h"

namespace {

// The standard keys beside the old Alt+F4, the same on every platform: a key taken from
// QKeySequence's standard keys would differ between desktops.
QList<QKeySequence> commandKeys(int id)
{
    switch (id) {
    case 100:
        return { QKeySequence(Qt::CTRL | Qt::Key_N) };
    case 110:
        return { QKeySequence(Qt::CTRL | Qt::Key_O) };
    case 120:
        return { QKeySequence(Qt::CTRL | Qt::Key_S) };
    case 130:
        return { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S) };
    case 140:
        return { QKeySequence(Qt::CTRL | Qt::Key_P) };
    case 150:
        // The item's own text shows Alt+F4.
        return { QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q) };
    case 400:
        return { QKeySequence(Qt::Key_F1) };
    default:
        return {};
    }
}

// The local files a drag carries, as the file system's bytes, in the order it gives them.
std::vector<std::string> droppedFiles(const QMimeData *data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return files;
}

} // namespace

TTLVMDIFrame::TTLVMDIFrame(const char *title, TTLVMDIClient *clientWnd)
    : m_client(clientWnd)
{
    setWindowTitle(QString::fromLatin1(title));
    setWindowIcon(QIcon(QString::fromLatin1(FrameIcon)));
    setCentralWidget(m_client);
    buildMenu();
    connect(m_client, &TTLVMDIClient::documentsChanged, this, &TTLVMDIFrame::EvMenuEnable);
    EvMenuEnable();
    resize(800, 600);

    // A drop lands on the widget under the mouse, a worksheet's field as often as the
    // frame: the frame takes every drag of files within its window before any field can
    // take the files' names as text.
    setAcceptDrops(true);
    qApp->installEventFilter(this);
}

bool TTLVMDIFrame::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QMainWindow::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    std::vector<std::string> files = droppedFiles(drop->mimeData());
    if (files.empty())
        return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop) {
        // Opened once the drop is over: the messages Open may show must not hold up the
        // program the files came from.
        QTimer::singleShot(0, m_client, [client = m_client, files = std::move(files)] {
            client->OpenDocuments(files);
        });
    }
    return true;
}

void TTLVMDIFrame::buildMenu()
{
    QMenu *levels[3] = { nullptr, nullptr, nullptr };
    for (const MenuItem &item : MainMenu) {
        const QString text = QString::fromLatin1(item.text ? item.text : "");
        if (item.level == 0) {
            levels[0] = menuBar()->addMenu(text);
            connect(levels[0], &QMenu::aboutToShow, this, &TTLVMDIFrame::EvMenuEnable);
            if (text == u"&Window") {
                m_windowMenu = levels[0];
                connect(levels[0], &QMenu::aboutToShow, this, &TTLVMDIFrame::listDocuments);
            }
            continue;
        }
        QMenu *parent = levels[item.level - 1];
        if (!item.text) {
            parent->addSeparator();
        } else if (item.id == 0) {
            levels[item.level] = parent->addMenu(text);
            connect(levels[item.level], &QMenu::aboutToShow, this, &TTLVMDIFrame::EvMenuEnable);
        } else {
            QAction *action = parent->addAction(text);
            action->setData(item.id);
            action->setShortcuts(commandKeys(item.id));
            const int id = item.id;
            // A key reaches a command only while the table offers it, as its item does.
            connect(action, &QAction::triggered, this, [this, id] {
                if (MenuEnabled(id))
                    m_client->Command(id);
            });
            m_commands.append(action);
        }
    }
}

void TTLVMDIFrame::closeEvent(QCloseEvent *event)
{
    // Every way of ending the program comes here (Exit, Alt+F4, the frame's Close): a
    // changed document is asked about first, and Cancel keeps the program running.
    if (!m_client->QueryCloseAll()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

QAction *TTLVMDIFrame::commandAction(int id) const
{
    for (QAction *action : m_commands) {
        if (action->data().toInt() == id)
            return action;
    }
    return nullptr;
}

void TTLVMDIFrame::EvMenuEnable()
{
    for (QAction *action : std::as_const(m_commands))
        action->setEnabled(MenuEnabled(action->data().toInt()));
}

void TTLVMDIFrame::listDocuments()
{
    for (QAction *action : std::as_const(m_documentItems))
        delete action;
    m_documentItems.clear();

    const QList<QMdiSubWindow *> windows = m_client->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    m_documentItems.append(m_windowMenu->addSeparator());
    int n = 1;
    for (QMdiSubWindow *w : windows) {
        // The document's name as its title shows it, with the marker of a changed one.
        const auto *child = qobject_cast<const TTLVMDIChild *>(w);
        const QString name = !child
                ? w->windowTitle()
                : child->caption() + (child->isWindowModified() ? QStringLiteral("*") : QString());
        const QString label = n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(name)
                                     : QStringLiteral("%1 %2").arg(n).arg(name);
        QAction *item = m_windowMenu->addAction(label);
        item->setCheckable(true);
        item->setChecked(w == m_client->activeSubWindow());
        connect(item, &QAction::triggered, m_client, [this, w] {
            if (m_client->subWindowList().contains(w)) {
                if (w->isMinimized())
                    w->showNormal();
                m_client->setActiveSubWindow(w);
            }
        });
        m_documentItems.append(item);
        ++n;
    }
}
