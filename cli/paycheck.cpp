#include "cli/paycheck.h"

#include <optional>

#include "cli/cliasker.h"
#include "cli/output.h"
#include "cli/text.h"
#include "core/calc/paycalc.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "core/include/names.h"
#include "core/include/slottext.h"

namespace {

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

const std::set<std::string> &paycheckOptions()
{
    static const std::set<std::string> options = { "--other-pay", "--holiday-worked",
                                                   "--double-time", "--file" };
    return options;
}

std::string paycheckLineError(const CommandLine &line, const std::string &command)
{
    const bool fromFile = line.has("--file");
    if (fromFile && !line.inputs.empty())
        return command + " --file takes no input texts";
    if (!fromFile && line.inputs.size() != 14)
        return command + " takes 14 input texts";
    for (const std::string &input : line.inputs)
        if (characterCount(input) > 9)
            return "an input text holds at most 9 characters: " + input;
    for (const char *option : { "--other-pay", "--holiday-worked", "--double-time" }) {
        auto it = line.options.find(option);
        if (it != line.options.end() && characterCount(it->second) > 6)
            return std::string("a prompt text holds at most 6 characters: ") + option;
    }
    return {};
}

bool computePaycheck(const CommandLine &line, CliAsker &ask, StarredInputs &starred,
                     CalcTrace *trace)
{
    ResetGlobals();
    // The worksheet's starred inputs are left as shown: they keep the values they stand for.
    starred = {};
    if (line.has("--file")) {
        // Open: the file's values, the worksheet showing them as text.
        const std::string &path = line.options.at("--file");
        const int kind = File(FileOpen, path.c_str(), PayDocumentKind, ask);
        if (ask.report(path) || kind == NothingRead)
            return false;
        if (kind != PayFileRead) {
            printMessage(path, "not a pay file");
            return false;
        }
        ShowPayFile(starred);
    } else {
        // New Pay File, then the 14 texts typed into its fields.
        for (int i = 0; i < PayInputCount; ++i) {
            std::string text;
            commandLineToCp1252(line.inputs[static_cast<std::size_t>(i)], text);
            PutSlotText(TMainDlgTransferBuffer.Edit[i], text);
        }
        for (auto &slot : TMainDlgTransferBuffer.Static)
            PutSlotText(slot, "0.00");
    }

    // Pay Calculation.
    ReadWorksheetInputs(starred);
    PayCalculation(
            [&line](const PayPrompt &prompt, const std::string &) {
                const auto it = line.options.find(optionOf(prompt));
                if (it == line.options.end())
                    return std::optional<std::string>();
                std::string text;
                commandLineToCp1252(it->second, text);
                return std::optional<std::string>(text);
            },
            trace);
    return true;
}
