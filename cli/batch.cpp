#include <array>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/paycheck.h"
#include "cli/paynames.h"
#include "cli/text.h"
#include "core/files/codepage.h"
#include "core/files/csv.h"
#include "core/files/file.h"
#include "core/files/reason.h"
#include "core/include/global.h"

namespace {

constexpr std::size_t absent = static_cast<std::size_t>(-1);

// Where each column the batch reads stands in the header: the 14 inputs, the three prompts
// and the register's file name; absent when the header has none.
struct Columns
{
    std::array<std::size_t, 14> inputs;
    std::size_t otherPay = absent;
    std::size_t holidayWorked = absent;
    std::size_t doubleTime = absent;
    std::size_t file = absent;
};

// The columns of the header; twice gets the name of a column the batch reads that the header
// names more than once.
Columns columnsOf(const std::vector<std::string> &header, std::string &twice)
{
    Columns columns;
    columns.inputs.fill(absent);
    const auto take = [&](std::size_t &column, std::size_t k) {
        if (column != absent && twice.empty())
            twice = header[k];
        column = column == absent ? k : column;
    };
    for (std::size_t k = 0; k < header.size(); ++k) {
        const std::string &name = header[k];
        for (std::size_t i = 0; i < 14; ++i)
            if (name == PayVariableNames[i])
                take(columns.inputs[i], k);
        if (name == PayVariableNames[23])
            take(columns.otherPay, k);
        else if (name == PayVariableNames[28])
            take(columns.holidayWorked, k);
        else if (name == PayVariableNames[27])
            take(columns.doubleTime, k);
        else if (name == "file")
            take(columns.file, k);
    }
    return columns;
}

// A field of the row as the program's 8-bit text; a row shorter than the header has empty
// fields at its end.
std::string fieldText(const std::vector<std::string> &row, std::size_t column)
{
    std::string text;
    if (column < row.size())
        commandLineToCp1252(row[column], text);
    return text;
}

// A prompt's column: its text accepted with OK, or, empty or missing, the prompt cancelled.
std::optional<std::string> promptAnswer(const std::vector<std::string> &row, std::size_t column)
{
    if (column >= row.size() || row[column].empty())
        return std::nullopt;
    return fieldText(row, column);
}

} // namespace

int batchCommand(const std::string &file)
{
    const bool standardInput = file == "-";
    const std::string shown = standardInput ? "standard input" : file;
    UniqueFd opened;
    if (!standardInput) {
        std::string reason;
        opened = OpenDocument(file.c_str(), &reason);
        if (!opened) {
            printMessage(file, MsgOpenError, reason);
            return StatusDocumentFailed;
        }
    }
    CsvReader reader(DescriptorSource(standardInput ? STDIN_FILENO : opened.get()));
    StandardOutputBuffer out;
    std::string header = "row";
    for (int j = 0; j < ResultCount; ++j)
        header += std::string(",") + PayVariableNames[FirstResult + j];
    if (!out.put(header + "\r\n"))
        return StatusDocumentFailed;

    // A CSV that is not one: the rows before the faulty line stand, the status is 2.
    const auto refuse = [&](const std::string &what) {
        if (!out.put("", true))
            return StatusDocumentFailed;
        printMessage(shown, "line " + std::to_string(reader.line()) + ": " + what);
        return StatusWrongCommandLine;
    };
    const auto fault = [&](CsvStatus status, std::size_t fields) {
        switch (status) {
        case CsvStatus::UnclosedQuote:
            return refuse("a quote is never closed");
        case CsvStatus::TextAfterQuote:
            return refuse("text follows a closing quote");
        case CsvStatus::TooManyFields:
            return refuse("a row holds more fields than the header's " + std::to_string(fields));
        default:
            if (!out.put("", true))
                return StatusDocumentFailed;
            printMessage(shown, MsgOpenError,
                         FailureReason("the file could not be read", reader.error()));
            return StatusDocumentFailed;
        }
    };

    std::vector<std::string> row;
    const CsvStatus headed = reader.next(row);
    if (headed == CsvStatus::End)
        return out.put("", true) ? StatusDone : StatusDocumentFailed;
    if (headed != CsvStatus::Record)
        return fault(headed, 0);
    std::string twice;
    const Columns columns = columnsOf(row, twice);
    if (!twice.empty())
        return refuse("the column " + twice + " is named twice");
    const std::size_t width = row.size();

    for (std::size_t number = 1;; ++number) {
        const CsvStatus status = reader.next(row, width);
        if (status == CsvStatus::End)
            break;
        if (status != CsvStatus::Record)
            return fault(status, width);
        // A blank line is no row; the register's totals are no paycheck.
        if (row.size() == 1 && row[0].empty())
            continue;
        if (columns.file < row.size() && row[columns.file] == "TOTAL")
            continue;

        // One calc from fresh pay variables: a missing input column reads as "0".
        std::array<std::string, 14> texts;
        for (std::size_t i = 0; i < 14; ++i)
            texts[i] = columns.inputs[i] == absent ? "0" : fieldText(row, columns.inputs[i]);
        ResetGlobals();
        Paycheck paycheck(TextLength::Whole);
        paycheck.typeInputs(texts);
        const std::array<std::string, 12> results = paycheck.calculate(
                { promptAnswer(row, columns.otherPay), promptAnswer(row, columns.holidayWorked),
                  promptAnswer(row, columns.doubleTime) });

        std::string line = std::to_string(number);
        for (const std::string &text : results)
            line += ',' + CsvField(Cp1252ToUtf8(text));
        if (!out.put(line + "\r\n"))
            return StatusDocumentFailed;
    }
    return out.put("", true) ? StatusDone : StatusDocumentFailed;
}
