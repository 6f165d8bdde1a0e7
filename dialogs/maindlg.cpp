/*
 * Binds the worksheet's edits before its result fields, the order their buffer slots follow, and
 * publishes edit 600 through a global pointer that clears itself.
 */
#include "dialogs/maindlg.h"

#include <QLabel>
#include <QLineEdit>

QPointer<QLineEdit> pTEdit;

TMainDlg::TMainDlg(QWidget *parent, TTransferBuffer2 *buffer, const DialogTemplate &resource,
                   int dpi)
    : TDialog(parent, resource, dpi)
{
    for (int id = 600; id <= 613; ++id) {
        QLineEdit *edit = bindEdit(id, 10);
        if (id == 600)
            pTEdit = edit;
    }
    for (int id = 650; id <= 661; ++id)
        bindStatic(id, 10);
    SetTransferBuffer(buffer);
}
