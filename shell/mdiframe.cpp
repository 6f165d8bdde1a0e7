#include "shell/mdiframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include "commands/mdiclient.h"
#include "core/documents/commandenabling.h"
#include "core/include/names.h"
#include "resources/menu.h"
#include "resources/strings.h"
#include "shell/mdichild.h"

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
            if (item.id == CmdFileExit)
                action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { m_client->Command(id); });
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
