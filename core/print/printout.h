#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/include/names.h"
#include "core/print/page.h"

struct TTransferBuffer3;

// The two printed pages of the printout: the pay report and the W-2 form.

// The title every print job has: the desktop's and tolvane-cli's.
inline constexpr const char *PrintJobTitle = "Tolvane";

// The text a print that failed shows for the job of that title.
std::string NotPrintedText(std::string_view title);

// The date the pay report shows: year, month 1..12, day of the month.
struct ReportDate
{
    int year;
    int month;
    int day;
};

// Today's date in the local time zone.
ReportDate TodaysDate();

// The pay report page for the pay variables values (the inputs and the results are shown),
// the comment (Windows-1252 bytes, as the comment dialog accepted them) and the date. The
// page selects no font: it is drawn in the device's default face.
Page ReportPrint(const double (&values)[PayVariableCount], std::string_view comment,
                 const ReportDate &date);

// The W-2 page for a record: four identical copies of the ruled form with the record's fields.
Page W2Print(const TTransferBuffer3 &record);

// The printout of one print command: the kind of document it prints and its single page,
// drawn from the program's globals as they stand. The window that shows the print and
// comment dialogs owns one and draws its page with the renderer.
class TTLVPrintout
{
public:
    // Type: the DocumentKind printed.
    explicit TTLVPrintout(int Type)
        : FileType(Type)
    {
    }

    // FileType PayDocumentKind: the pay report of V and TCommentTransferBuffer on date;
    // W2DocumentKind: the W-2 form of TW2TransferBuffer; any other kind a blank page.
    Page PrintPage(const ReportDate &date) const;

    int FileType;
};

// The pay report's parts, each by its own rule.

// The value text of the pay variable i, of value v, on the report: at most 8 characters,
// never a sign.
std::string ReportValueText(double v, int i);

// The date text: "05 SEPT 1996 " (two-digit day, month name, year, a trailing blank).
std::string ReportDateText(const ReportDate &date);

// The comment broken into the lines of the comment box, each of at most 60 characters: up
// to and with the last blank among its first 60, or 60 characters when none is blank there.
std::vector<std::string> CommentLines(std::string_view comment);
