#pragma once

#include <QMdiSubWindow>

class QMdiArea;
class TDialog;

// A document window: hosts one document dialog, takes its size, and can be moved,
// minimised and closed but neither maximised nor resized. Closing it asks nothing; its
// destruction frees its entry in the open-document table.
class TTLVMDIChild final : public QMdiSubWindow
{
    Q_OBJECT

public:
    // Creates the window in parent, shows it as the active document and runs the dialog's
    // setup transfer.
    TTLVMDIChild(QMdiArea &parent, const char *title, TDialog *clientWnd);
    ~TTLVMDIChild() override;

    TDialog *const PClient;

signals:
    // The window has freed its entry: the enabling table may have changed.
    void released();
};
