#pragma once

#include <memory>
#include <string>

#include "core/print/printout.h"

class QPrinter;
class TTLVComDialog;
class UserSeam;

// The desktop side of the printout: the print and comment dialogs, and the core's page drawn
// on the printer.

// The caption of the box a print that failed shows (its text is NotPrintedText).
inline constexpr const char *PrintErrorCaption = "Print Error";

// The printer the program starts with: the system's default printer at its own resolution,
// or, where there is none, a PDF file (Print to File) on US Letter with 0.25-inch margins
// at 1200 dots an inch, as tolvane-cli writes one.
std::unique_ptr<QPrinter> NewPrinter();

// Puts page on printer as one job of one page; false when it could not be printed. A PDF
// is made whole in memory with the printer's page layout and resolution and written by the
// crash-safe write, so a full disk or a path that cannot be written is a failure and an
// older file of that name is left as it was. A printer gets the page through a painter.
[[nodiscard]] bool PrintOnePage(QPrinter &printer, const Page &page, std::string *detail = nullptr);

// The printout of one print command: the core's printout of its kind and the comment
// dialog every printout carries, bound to TCommentTransferBuffer (only the pay report
// shows it).
class PrintJob
{
public:
    // Type: the DocumentKind printed. title names the print job.
    PrintJob(std::string title, int type);
    ~PrintJob();

    // What the printer object does with the printout: the print dialog on printer (its
    // Cancel prints nothing and reports nothing); for a pay report the comment dialog, whose
    // Cancel keeps the last accepted comment and still prints; then the page of today's date.
    // A page that cannot be printed shows the print error box.
    void Print(QPrinter &printer, UserSeam &seam);

private:
    std::string Title;
    TTLVPrintout Printout;
    std::unique_ptr<TTLVComDialog> TLVComment;
};
