#include <array>
#include <string>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/paycheck.h"
#include "cli/paynames.h"
#include "cli/usage.h"
#include "core/calc/calc.h"
#include "core/files/codepage.h"
#include "core/files/file.h"
#include "core/include/names.h"

namespace {

// The results as calc prints them: LABEL<TAB>TEXT lines, or one JSON object of the result
// names and their texts.
std::string resultsText(const std::array<std::string, PayResultCount> &results, bool json)
{
    std::string out;
    for (std::size_t j = 0; j < results.size(); ++j) {
        const std::string text = Cp1252ToUtf8(results[j]);
        if (json)
            out += std::string(j == 0 ? "{" : ", ") + jsonString(PayVariableNames[FirstResult + j])
                    + ": " + jsonString(text);
        else
            out += std::string(PayResultLabels[j]) + '\t' + text + '\n';
    }
    if (json)
        out += "}\n";
    return out;
}

} // namespace

int calcCommand(const std::vector<std::string> &args)
{
    std::set<std::string> options = paycheckOptions();
    options.insert({ "--write", "--batch" });
    const CommandLine line = parseCommandLine(args, options, { "--json" });
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("calc"));
    if (line.has("--batch")) {
        if (line.options.size() != 1 || !line.inputs.empty() || line.has("--json"))
            return wrongCommandLine("calc --batch takes no other option and no input text");
        return batchCommand(line.options.at("--batch"));
    }
    if (const std::string error = paycheckLineError(line, "calc"); !error.empty())
        return wrongCommandLine(error);

    CliAsker ask;
    Paycheck paycheck(TextLength::Fields);
    const auto results = computePaycheck(line, ask, paycheck);
    if (!results)
        return StatusDocumentFailed;
    // The results come first; a save asked for is made even when they could not be shown.
    int status = writeStandardOutput(resultsText(*results, line.has("--json")))
            ? StatusDone
            : StatusDocumentFailed;

    if (line.has("--write")) {
        // Save As: the inputs as the worksheet holds them, the results as computed.
        const std::string &out = line.options.at("--write");
        paycheck.readInputs();
        const int written = File(FileSaveAs, out.c_str(), PayDocumentKind, ask);
        ask.report(out);
        if (written != FileWritten)
            status = StatusDocumentFailed;
    }
    return status;
}
