#include <array>
#include <optional>
#include <string>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/paycheck.h"
#include "cli/paynames.h"
#include "cli/text.h"
#include "core/files/codepage.h"
#include "core/files/file.h"
#include "core/include/global.h"

namespace {

constexpr const char *promptOptions[3] = { "--other-pay", "--holiday-worked", "--double-time" };

// A prompt's option gives the text typed and accepted with OK; a prompt without its option
// is cancelled.
std::optional<std::string> promptAnswer(const CommandLine &line, const char *option)
{
    const auto it = line.options.find(option);
    if (it == line.options.end())
        return std::nullopt;
    std::string text;
    commandLineToCp1252(it->second, text);
    return text;
}

// The results as calc prints them: LABEL<TAB>TEXT lines, or one JSON object of the result
// names and their texts.
std::string resultsText(const std::array<std::string, 12> &results, bool json)
{
    std::string out;
    for (std::size_t j = 0; j < 12; ++j) {
        const std::string text = Cp1252ToUtf8(results[j]);
        if (json)
            out += std::string(j == 0 ? "{" : ", ") + jsonString(PayVariableNames[FirstResult + j])
                    + ": " + jsonString(text);
        else
            out += std::string(ResultLabels[j]) + '\t' + text + '\n';
    }
    if (json)
        out += "}\n";
    return out;
}

} // namespace

int calcCommand(const std::vector<std::string> &args)
{
    const CommandLine line = parseCommandLine(
            args,
            { "--other-pay", "--holiday-worked", "--double-time", "--write", "--file", "--batch" },
            { "--json" });
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.has("--batch")) {
        if (line.options.size() != 1 || !line.inputs.empty())
            return wrongCommandLine("calc --batch takes no other option and no input text");
        return batchCommand(line.options.at("--batch"));
    }
    const bool fromFile = line.has("--file");
    if (fromFile && !line.inputs.empty())
        return wrongCommandLine("calc --file takes no input texts");
    if (!fromFile && line.inputs.size() != 14)
        return wrongCommandLine("calc takes 14 input texts");
    for (const std::string &input : line.inputs)
        if (characterCount(input) > 9)
            return wrongCommandLine("an input text holds at most 9 characters: " + input);
    for (const char *option : promptOptions) {
        auto it = line.options.find(option);
        if (it != line.options.end() && characterCount(it->second) > 6)
            return wrongCommandLine(std::string("a prompt text holds at most 6 characters: ")
                                    + option);
    }

    ResetGlobals();
    CliAsker ask;
    Paycheck paycheck(TextLength::Fields);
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
        paycheck.showOpened();
    } else {
        // New Pay File, then the 14 texts typed into its fields.
        std::array<std::string, 14> texts;
        for (std::size_t i = 0; i < 14; ++i)
            commandLineToCp1252(line.inputs[i], texts[i]);
        paycheck.typeInputs(texts);
    }

    const std::array<std::string, 12> results = paycheck.calculate(
            { promptAnswer(line, promptOptions[0]), promptAnswer(line, promptOptions[1]),
              promptAnswer(line, promptOptions[2]) });
    // The results come first; a save asked for is made even when they could not be shown.
    int status = writeStandardOutput(resultsText(results, line.has("--json")))
            ? StatusDone
            : StatusDocumentFailed;

    if (line.has("--write")) {
        // Save As: the inputs as the worksheet holds them, the results as computed.
        const std::string &out = line.options.at("--write");
        paycheck.readInputs();
        const int written = File(2, out.c_str(), 1, ask);
        ask.report(out);
        if (written != 1)
            status = StatusDocumentFailed;
    }
    return status;
}
