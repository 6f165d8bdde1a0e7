#include <cstring>
#include <optional>
#include <string>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "cli/usage.h"
#include "core/calc/paycalc.h"
#include "core/calc/update.h"
#include "core/files/codepage.h"
#include "core/files/file.h"
#include "core/include/global.h"

namespace {

constexpr const char *resultLabels[12] = {
    "State",        "Local",       "FICA",      "Income",    "Straight Pay", "Overtime Pay",
    "Holiday Pay",  "Sick/Vaction Pay", "Shift Pay", "Other Pay", "Gross Pay", "Net Pay",
};

// Keeps at most 9 bytes, so the tenth stays NUL: "1234567890" is stored as "123456789". Clearing
// the slot first removes the tail of a longer earlier text.
void putSlot(char (&slot)[10], const std::string &text)
{
    std::memset(slot, 0, sizeof slot);
    std::memcpy(slot, text.data(), text.size() < 9 ? text.size() : 9);
}

// The option that answers each prompt: its text is typed and accepted with OK; a prompt
// without its option is cancelled.
const char *optionOf(const PayPrompt &prompt)
{
    switch (prompt.index) {
    case OtherPayPrompt.index:
        return "--other-pay";
    case HolidayHoursWorkedPrompt.index:
        return "--holiday-worked";
    default:
        return "--double-time";
    }
}

} // namespace

int calcCommand(const std::vector<std::string> &args)
{
    const CommandLine line = parseCommandLine(
            args, { "--other-pay", "--holiday-worked", "--double-time", "--write", "--file" });
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("calc"));
    const bool fromFile = line.has("--file");
    if (fromFile && !line.inputs.empty())
        return wrongCommandLine("calc --file takes no input texts");
    if (!fromFile && line.inputs.size() != 14)
        return wrongCommandLine("calc takes 14 input texts");
    for (const std::string &input : line.inputs)
        if (characterCount(input) > 9)
            return wrongCommandLine("an input text holds at most 9 characters: " + input);
    for (const char *option : { "--other-pay", "--holiday-worked", "--double-time" }) {
        auto it = line.options.find(option);
        if (it != line.options.end() && characterCount(it->second) > 6)
            return wrongCommandLine(std::string("a prompt text holds at most 6 characters: ")
                                    + option);
    }

    ResetGlobals();
    CliAsker ask;
    // The worksheet's starred inputs are left as shown: they keep the values they stand for.
    StarredInputs starred {};
    if (fromFile) {
        // Open: the file's values, the worksheet showing them as text.
        const std::string &path = line.options.at("--file");
        const int kind = File(0, path.c_str(), 1, ask);
        if (ask.report(path) || kind == 0)
            return StatusDocumentFailed;
        if (kind != 1) {
            printMessage(path, "not a pay file");
            return StatusDocumentFailed;
        }
        UpdateBuffer(2);
        NoteStarredInputs(starred);
    } else {
        // New Pay File, then the 14 texts typed into its fields.
        for (int i = 0; i < 14; ++i) {
            std::string text;
            commandLineToCp1252(line.inputs[static_cast<std::size_t>(i)], text);
            putSlot(TMainDlgTransferBuffer.Edit[i], text);
        }
        for (auto &slot : TMainDlgTransferBuffer.Static)
            putSlot(slot, "0.00");
    }

    // Pay Calculation.
    UpdateVariables(0);
    KeepStarredInputs(starred);
    PayCalculation([&line](const PayPrompt &prompt, const std::string &) {
        const auto it = line.options.find(optionOf(prompt));
        if (it == line.options.end())
            return std::optional<std::string>();
        std::string text;
        commandLineToCp1252(it->second, text);
        return std::optional<std::string>(text);
    });

    std::string results;
    for (int j = 0; j < 12; ++j) {
        const char *slot = TMainDlgTransferBuffer.Static[j];
        results += std::string(resultLabels[j]) + '\t'
                + Cp1252ToUtf8(std::string(slot, strnlen(slot, 10))) + '\n';
    }
    // The results come first; a save asked for is made even when they could not be shown.
    int status = writeStandardOutput(results) ? StatusDone : StatusDocumentFailed;

    if (line.has("--write")) {
        // Save As: the inputs as the worksheet holds them, the results as computed.
        const std::string &out = line.options.at("--write");
        UpdateVariables(0);
        KeepStarredInputs(starred);
        const int written = File(2, out.c_str(), 1, ask);
        ask.report(out);
        if (written != 1)
            status = StatusDocumentFailed;
    }
    return status;
}
