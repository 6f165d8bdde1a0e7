#pragma once

#include <string>

#include "platform/tdialog.h"

class QLineEdit;

// The framework's input prompt, template 32514: a title, a centred prompt, one edit that
// takes at most maxChars characters, OK and Cancel.
class TInputDialog final : public TDialog
{
    Q_OBJECT

public:
    TInputDialog(QWidget *parent, const std::string &title, const std::string &prompt,
                 const std::string &text, int maxChars, int dpi = 0);

    QLineEdit *edit() const { return m_edit; }
    std::string text() const;

private:
    QLineEdit *m_edit;
};

// The framework's own templates.
extern const DialogTemplate InputDialogTemplate;
