#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/renderer.h"
#include "cli/text.h"
#include "cli/usage.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/files/reason.h"
#include "core/files/savefile.h"
#include "core/include/global.h"
#include "core/print/print.h"

namespace {

constexpr const char *MsgNotPrinted = "'Tolvane' not printed. Error encountered during print.";

// The comment dialog's edit holds at most this many characters.
constexpr std::size_t maxCommentLength = sizeof TTransferBuffer1::Edit - 1;

// Does no bounds check: the caller must know that from + count lies within the text.
bool isDigits(const std::string &text, std::size_t from, std::size_t count)
{
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// A date written YYYY-MM-DD that the calendar has (years 1 to 9999).
bool parseDate(const std::string &text, ReportDate &date)
{
    // The length is tested first, which keeps the indexes below in range. With only digits left in
    // the three parts, std::stoi cannot throw.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !isDigits(text, 0, 4)
        || !isDigits(text, 5, 2) || !isDigits(text, 8, 2))
        return false;
    // date is filled before the ranges are checked, so after a false return it may hold an
    // impossible date and must not be used.
    date.year = std::stoi(text.substr(0, 4));
    date.month = std::stoi(text.substr(5, 2));
    date.day = std::stoi(text.substr(8, 2));
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    static constexpr int days[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    // For 2024-02-29 the year is a leap year and the limit is 28 + 1 = 29, so it passes. 1900
    // divides by 100 but not by 400, so its February ends at 28.
    const int inMonth = days[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    return date.day <= inMonth;
}

// True when both paths name one file, by device and inode (links followed).
bool sameFile(const std::string &a, const std::string &b)
{
    struct stat first;
    struct stat second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0
            && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Writes the PDF to out, or to standard output for "-"; a file by the crash-safe write, so
// an existing one is replaced whole or left as it was.
int writePdf(const std::string &out, const Page &page)
{
    const bool toStandardOutput = out == "-";
    const std::string file = toStandardOutput ? "standard output" : out;
    std::string reason;
    const RendererFunctions *renderer = RendererLibrary(reason);
    if (!renderer) {
        printMessage(file, MsgNotPrinted, reason);
        return StatusDocumentFailed;
    }
    std::string bytes;
    if (!renderer->pagePdf(page, bytes)) {
        printMessage(file, MsgNotPrinted, toStandardOutput ? "" : "the page could not be made");
        return StatusDocumentFailed;
    }
    if (toStandardOutput)
        return writeStandardOutput(bytes) ? StatusDone : StatusDocumentFailed;
    if (writeWholeFile(out.c_str(), bytes, &reason) != SaveStatus::Saved) {
        printMessage(out, MsgNotPrinted, reason);
        return StatusDocumentFailed;
    }
    return StatusDone;
}

} // namespace

int printCommand(const std::vector<std::string> &args)
{
    const CommandLine line =
            parseCommandLine(args, { "--comment", "--date", "--pdf" }, { "--layout" });
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("print"));
    if (line.inputs.size() != 1)
        return wrongCommandLine("print takes one document");
    if (line.has("--pdf") == line.has("--layout"))
        return wrongCommandLine("print takes either --pdf OUT.pdf or --layout");

    std::string comment;
    if (line.has("--comment")) {
        const std::string &text = line.options.at("--comment");
        if (characterCount(text) > maxCommentLength)
            return wrongCommandLine("a comment holds at most 179 characters");
        if (!isValidUtf8(text))
            return wrongCommandLine("a comment must be valid UTF-8");
        if (!commandLineToCp1252(text, comment))
            return wrongCommandLine("a comment holds only characters of Windows-1252");
    }
    ReportDate date = TodaysDate();
    if (line.has("--date") && !parseDate(line.options.at("--date"), date))
        return wrongCommandLine("not a date (YYYY-MM-DD): " + line.options.at("--date"));
    // A PDF written over the document it prints would replace it.
    if (line.has("--pdf") && line.options.at("--pdf") != "-"
        && sameFile(line.inputs.front(), line.options.at("--pdf")))
        return wrongCommandLine("--pdf names the document being printed");

    // Open: a pay file's inputs pass through the worksheet's texts, as Print then reads them.
    ResetGlobals();
    CliAsker ask;
    const std::string &path = line.inputs.front();
    const int kind = File(0, path.c_str(), 1, ask);
    if (ask.report(path) || kind == 0)
        return StatusDocumentFailed;
    if (kind == 1) {
        UpdateBuffer(2);
        StarredInputs starred {};
        NoteStarredInputs(starred);
        UpdateVariables(0);
        KeepStarredInputs(starred);
    }
    std::memcpy(TCommentTransferBuffer.Edit, comment.data(), comment.size());

    const Page page = TTLVPrintout(kind).PrintPage(date);
    if (line.has("--layout")) {
        // The listing writes its own separators and escapes; any other control a document
        // text holds is escaped here.
        const std::string layout = terminalText(LayoutText(page), "\t\n\\");
        return writeStandardOutput(layout) ? StatusDone : StatusDocumentFailed;
    }
    return writePdf(line.options.at("--pdf"), page);
}
