/*
 * Shows an explanation in a read-only window and lays the same text out as a page for the printer.
 * The dialog holds the text twice: decoded in the text view, which Copy reads, and as bytes in
 * m_bytes, which Print hands to ExplanationPage. The seam is kept by reference and the printer by
 * pointer, so neither may be destroyed before the dialog is done with them.
 */
#include "dialogs/explaindlg.h"

#include <cstring>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/userseam.h"
#include "print/printjob.h"

TExplainDlg::TExplainDlg(QWidget *parent, const std::string &text, const QString &note,
                         UserSeam &seam, QPrinter *printer)
    : QDialog(parent)
    , m_bytes(text)
    , m_seam(seam)
    , m_printer(printer)
{
    setWindowTitle(QString::fromLatin1(ExplainTitle));
    auto *layout = new QVBoxLayout(this);
    if (!note.isEmpty()) {
        m_note = new QLabel(note, this);
        m_note->setWordWrap(true);
        layout->addWidget(m_note);
    }
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
    // The explanation is ASCII: numbers, labels and operators.
    m_text->setPlainText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // In a fixed-pitch face the width of one '0' stands for any character, so the view opens with
    // room for about 100 columns and 20 lines; longer lines scroll, as wrapping is off.
    const QFontMetrics metrics(m_text->font());
    m_text->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * 100,
                           metrics.lineSpacing() * 20);
    layout->addWidget(m_text);

    auto *buttons = new QDialogButtonBox(this);
    m_copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    m_print = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    // Enter closes the window. Close has the reject role and so reaches reject() through rejected,
    // while the two ActionRole buttons leave the dialog open.
    close->setDefault(true);
    connect(m_copy, &QPushButton::clicked, this, &TExplainDlg::Copy);
    connect(m_print, &QPushButton::clicked, this, &TExplainDlg::Print);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TExplainDlg::Copy()
{
    QApplication::clipboard()->setText(m_text->toPlainText());
}

void TExplainDlg::Print()
{
    if (!m_printer)
        return;
    m_printer->setDocName(QString::fromLatin1(ExplainTitle));
    // A cancelled dialog ends the print without a message; the error box is kept for a page that
    // failed.
    if (!m_seam.printDialog(*m_printer))
        return;
    std::string detail;
    if (!PrintOnePage(*m_printer, ExplanationPage(m_bytes), &detail))
        m_seam.stopBox(PrintErrorCaption, NotPrintedText("Tolvane"), detail);
}

Page ExplanationPage(const std::string &text)
{
    // A small typewriter face, 0.11 inch to the em: some 120 characters to a line. A longer
    // step goes on in the lines below, indented, broken at a blank.
    constexpr int left = 25;
    constexpr int top = -25;
    constexpr int lineHeight = 14;
    constexpr std::size_t width = 110;
    constexpr const char *indent = "    ";
    Page page { SelectFontOp("Courier New", -11, 0) };
    int y = top;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        bool first = true;
        // An empty line adds no text and leaves y where it is, so it takes no height on the page.
        while (!line.empty()) {
            // The indent takes 4 of the 110 characters: a line of 250 without a blank becomes
            // pieces of 110, 106 and 34.
            const std::size_t room = first ? width : width - std::strlen(indent);
            std::size_t cut = line.size();
            if (cut > room) {
                // The search includes index room itself, so a full piece followed by a blank stays
                // whole. A blank found at index 0 would give an empty piece, so the cut then falls
                // at room.
                cut = line.rfind(' ', room);
                if (cut == std::string::npos || cut == 0)
                    cut = room;
            }
            page.push_back(TextOp(left, y, (first ? "" : indent) + line.substr(0, cut)));
            y -= lineHeight;
            // The blank at the cut is dropped, so the next piece starts right after the indent; a
            // cut inside a word drops nothing.
            line.erase(0, cut < line.size() && line[cut] == ' ' ? cut + 1 : cut);
            first = false;
        }
        // Without a final newline end is the text's size, so start passes it and the loop ends.
        start = end + 1;
    }
    return page;
}
