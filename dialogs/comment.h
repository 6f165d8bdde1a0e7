#pragma once

#include "core/include/typedef.h"
#include "platform/tdialog.h"

class TMultiLineEdit;

// The comment dialog: one multi-line edit (700) bound to a comment buffer with a text length
// of 180, so it takes at most 179 characters. Each run opens with the buffer's text; OK
// copies the edit's text into the buffer, Cancel or closing leaves the buffer as it was.
class TTLVComDialog final : public TDialog
{
    Q_OBJECT

public:
    TTLVComDialog(QWidget *parent, TTransferBuffer1 *buffer, const DialogTemplate &resId,
                  int dpi = 0);

    TMultiLineEdit *edit() const { return m_edit; }

    // The setup transfer, then the modal run.
    int exec() override;
    // OK: the edit's text into the buffer, then closes.
    void accept() override;

private:
    TMultiLineEdit *m_edit;
};
