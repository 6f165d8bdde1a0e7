#include "dialogs/comment.h"

#include "platform/multilineedit.h"

TTLVComDialog::TTLVComDialog(QWidget *parent, TTransferBuffer1 *buffer, const DialogTemplate &resId,
                             int dpi)
    : TDialog(parent, resId, dpi)
    , m_edit(bindMultiLineEdit(700, static_cast<int>(sizeof TTransferBuffer1::Edit)))
{
    SetTransferBuffer(buffer);
}

int TTLVComDialog::exec()
{
    SetupWindow();
    // The edit is the dialog's first tab stop: typing goes there at once.
    if (m_edit) {
        m_edit->moveCursor(QTextCursor::End);
        m_edit->setFocus();
    }
    return TDialog::exec();
}

void TTLVComDialog::accept()
{
    TransferData(TransferDirection::Get);
    TDialog::accept();
}
