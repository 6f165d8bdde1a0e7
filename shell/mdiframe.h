#pragma once

#include <QMainWindow>

class QAction;
class QMenu;
class TTLVMDIClient;

// The main window: the title, the icon, menu 10 and the document area. Each command's
// item is enabled exactly when the enabling table says so, refreshed whenever the table
// may have changed and before every popup shows, so a disabled command is out of reach
// of mouse, mnemonic and shortcut alike. Files dropped anywhere on it open as Open opens a
// chosen file.
class TTLVMDIFrame final : public QMainWindow
{
    Q_OBJECT

public:
    // Takes the client as its central widget.
    TTLVMDIFrame(const char *title, TTLVMDIClient *clientWnd);

    TTLVMDIClient *client() const { return m_client; }
    // The item of command id; null for none.
    QAction *commandAction(int id) const;
    QMenu *windowMenu() const { return m_windowMenu; }

    // Sets every command item's enabled state from the enabling table.
    void EvMenuEnable();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void listDocuments();

    TTLVMDIClient *m_client;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_commands;
    QList<QAction *> m_documentItems;
};
