#pragma once

#include <optional>
#include <string>

#include "core/asker.h"

class QDialog;
class QPrinter;

// What an Open or Save dialog is asked for. Paths are in the file system's encoding.
struct FileDialogRequest
{
    std::string title; // empty: the dialog's own title
    std::string directory; // empty: the current directory
    std::string fileName; // the name offered at first
    std::string filter = "All Files (*.*)";
    std::string defaultExtension = "PT7"; // added to a typed name that has none
};

// The input prompt: a title, a prompt line, the text the edit starts with and the most
// characters the edit takes. Its texts are the program's bytes (Windows-1252).
struct PromptRequest
{
    std::string title;
    std::string prompt;
    std::string initialText;
    int maxChars = 6;
};

// The one seam through which the program meets its user: every question, file dialog,
// prompt, modal dialog and printer choice. The desktop answers with real dialogs; tests
// answer from a script. An answer of nothing is the user's Cancel.
class UserSeam : public Asker
{
public:
    // The existing file chosen in an Open dialog.
    virtual std::optional<std::string> openFileName(const FileDialogRequest &request) = 0;
    // The path chosen in a Save dialog (which asks nothing about an existing file).
    virtual std::optional<std::string> saveFileName(const FileDialogRequest &request) = 0;
    // The text accepted with OK in the input prompt (template 32514).
    virtual std::optional<std::string> prompt(const PromptRequest &request) = 0;
    // Runs dialog modally and returns its result (QDialog::Accepted or Rejected).
    virtual int runModal(QDialog &dialog) = 0;
    // The print dialog on printer: true when the user chose to print. Every print is one
    // page, so the dialog offers no page range; it always offers printing to a PDF file.
    virtual bool printDialog(QPrinter &printer) = 0;
    // Printer setup on printer: the choice, on OK, holds for every later print.
    virtual bool printerSetup(QPrinter &printer) = 0;
    // A notice with a stop sign and OK alone, captioned caption: a failure the user can only
    // take note of. Its texts are the program's bytes (Windows-1252); detail, the file and
    // the system's reason when there are any, is UTF-8 and stands below the text.
    virtual void stopBox(std::string_view caption, std::string_view text,
                         std::string_view detail) = 0;
};
