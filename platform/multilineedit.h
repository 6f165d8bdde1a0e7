#pragma once

#include <QPlainTextEdit>

// A multi-line edit as a dialog's: the text wraps at the control's width and scrolls up as
// it grows, without scroll bars. It takes at most maxLength characters, only those that
// Windows-1252 holds and no control character, so no line break: Enter and Escape belong
// to the dialog's buttons and Tab moves the focus.
class TMultiLineEdit final : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMultiLineEdit(QWidget *parent = nullptr);

    void setMaxLength(int maxLength);
    int maxLength() const { return m_maxLength; }

    QString text() const { return toPlainText(); }
    // Sets text as far as the edit takes it.
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // text without what the edit refuses, cut to the room left beside the selection.
    QString admitted(const QString &text) const;

    int m_maxLength = 32767;
};
