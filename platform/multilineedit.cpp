/*
 * Filters text on its way into a plain text edit. Typed keys, input method commits and pastes go
 * through admitted(), which drops refused characters and cuts the rest to the room left. setText()
 * filters for itself, since it replaces the whole text and has the full length to fill.
 */
#include "platform/multilineedit.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "core/files/codepage.h"

namespace {

bool takes(char32_t c)
{
    return c >= 0x20 && c != 0x7f && Cp1252FromCodePoint(c) >= 0;
}

} // namespace

TMultiLineEdit::TMultiLineEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
}

void TMultiLineEdit::setMaxLength(int maxLength)
{
    m_maxLength = std::max(0, maxLength);
    // Lengths count UTF-16 units; each Windows-1252 character takes exactly one.
    if (toPlainText().size() > m_maxLength)
        setPlainText(toPlainText().left(m_maxLength));
}

void TMultiLineEdit::setText(const QString &text)
{
    QString kept;
    for (char32_t c : text.toUcs4()) {
        if (takes(c))
            kept += QString::fromUcs4(&c, 1);
    }
    setPlainText(kept.left(m_maxLength));
    moveCursor(QTextCursor::End);
}

QString TMultiLineEdit::admitted(const QString &text) const
{
    QString kept;
    for (char32_t c : text.toUcs4()) {
        if (takes(c))
            kept += QString::fromUcs4(&c, 1);
        else if (c == u'\n' || c == u'\r' || c == u'\t')
            kept += u' '; // a pasted line break or tab becomes a blank, as one line
    }
    // The insertion replaces the selection, so selected characters count as free: with a limit of
    // 10, 8 characters and 3 of them selected, 5 more fit.
    const qsizetype used = toPlainText().size() - textCursor().selectedText().size();
    // left() returns the whole string for a negative count, hence the floor of 0.
    return kept.left(std::max<qsizetype>(0, m_maxLength - used));
}

void TMultiLineEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->ignore(); // the dialog's default button or its Cancel
        return;
    }
    const QString typed = event->text();
    // Arrows have no text, Backspace gives a control character and shortcuts carry Ctrl or Meta:
    // these go to the base class, whose paste comes back through insertFromMimeData().
    const bool typing = !typed.isEmpty()
            && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() >= 0x20; })
            && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (!typing) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    const QString kept = admitted(typed);
    if (!kept.isEmpty())
        insertPlainText(kept);
    event->accept();
}

void TMultiLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        event->setCommitString(admitted(event->commitString()), event->replacementStart(),
                               event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void TMultiLineEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    const QString kept = admitted(source->text());
    if (!kept.isEmpty())
        insertPlainText(kept);
}
