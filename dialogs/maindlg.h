#pragma once

#include <QPointer>

#include "core/include/typedef.h"
#include "platform/tdialog.h"

class QLineEdit;

// The pay worksheet: 14 input edits (600..613) and 12 result fields (650..661), bound in
// that order to the worksheet buffer's slots.
class TMainDlg final : public TDialog
{
    Q_OBJECT

public:
    TMainDlg(QWidget *parent, TTransferBuffer2 *buffer, const DialogTemplate &resource,
             int dpi = 0);
};

// The straight-hours edit of the most recently built worksheet; null once that worksheet
// is gone, so no command can reach a destroyed edit through it.
extern QPointer<QLineEdit> pTEdit;
