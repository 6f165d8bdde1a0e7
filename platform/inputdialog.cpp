/*
 * Builds a one-line prompt from a control table: TDialog makes the widgets, the constructor fills
 * them with the caller's Windows-1252 strings, and text() turns the edited line back into such
 * bytes.
 */
#include "platform/inputdialog.h"

#include <QLabel>
#include <QLineEdit>

#include "core/files/codepage.h"

namespace {

const ControlTemplate inputControls[] = {
    { 4091, ControlKind::Text, "", 10, 8, 160, 10, AlignCentre },
    { 4090, ControlKind::Edit, "000.00", 74, 27, 31, 13, Border | AlignRight | TabStop },
    { 1, ControlKind::PushButton, "&OK", 35, 50, 40, 14, DefaultButton | TabStop },
    { 2, ControlKind::PushButton, "&Cancel", 105, 50, 40, 14, TabStop },
};

} // namespace

const DialogTemplate InputDialogTemplate = {
    32514,         nullptr, "", "Helv", 8, 61, 97, 179, 76, Caption | SystemMenu | ModalFrame,
    inputControls,
};

TInputDialog::TInputDialog(QWidget *parent, const std::string &title, const std::string &prompt,
                           const std::string &text, int maxChars, int dpi)
    : TDialog(parent, InputDialogTemplate, dpi)
{
    setWindowTitle(QString::fromStdString(Cp1252ToUtf8(title)));
    // The unchecked casts rely on the table: a Text entry becomes a QLabel, an Edit without
    // MultiLine a QLineEdit.
    static_cast<QLabel *>(control(4091))->setText(QString::fromStdString(Cp1252ToUtf8(prompt)));
    m_edit = static_cast<QLineEdit *>(control(4090));
    // Set before the text, so a longer initial text is cut to maxChars as well.
    m_edit->setMaxLength(maxChars);
    m_edit->setText(QString::fromStdString(Cp1252ToUtf8(text)));
    m_edit->selectAll();
    m_edit->setFocus();
}

std::string TInputDialog::text() const
{
    std::string bytes;
    Utf8ToCp1252(m_edit->text().toStdString(), bytes);
    return bytes;
}
