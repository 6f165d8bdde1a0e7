#pragma once

#include <string>

#include <QDialog>

#include "core/print/page.h"

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class UserSeam;

// How the figures of a worksheet were made: the explanation's text in a read-only window
// that copies it to the clipboard and prints it.
class TExplainDlg final : public QDialog
{
    Q_OBJECT

public:
    // text is the explanation, one step a line; note, when not empty, stands above it.
    // Print asks through seam's print dialog on printer.
    TExplainDlg(QWidget *parent, const std::string &text, const QString &note, UserSeam &seam,
                QPrinter *printer);

    QPlainTextEdit *textView() const { return m_text; }
    QLabel *noteLabel() const { return m_note; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *printButton() const { return m_print; }

    // Copies the whole text to the clipboard.
    void Copy();
    // The print dialog, then the text as a page; a page that cannot be printed shows the
    // print error box.
    void Print();

private:
    std::string m_bytes;
    UserSeam &m_seam;
    QPrinter *m_printer;
    QLabel *m_note = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_print = nullptr;
};

// The window's title, and the entry of the worksheet's context menu that opens it.
inline constexpr const char *ExplainTitle = "How were these figured?";

// The note above an explanation of inputs that are not the ones the shown results came from.
inline constexpr const char *ExplainStaleNote =
        "The inputs changed since the results were computed: these are the figures Pay "
        "Calculation gives for them now.";

// The explanation as a printed page: its lines one below the other from the top left, in a
// small typewriter face; a line too long for the page goes on below, indented.
Page ExplanationPage(const std::string &text);
