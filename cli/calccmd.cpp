#include <cstring>
#include <string>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/paycheck.h"
#include "cli/text.h"
#include "cli/usage.h"
#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/files/codepage.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "core/include/slottext.h"

int calcCommand(const std::vector<std::string> &args)
{
    std::set<std::string> options = paycheckOptions();
    options.insert("--write");
    const CommandLine line = parseCommandLine(args, options);
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("calc"));
    if (const std::string error = paycheckLineError(line, "calc"); !error.empty())
        return wrongCommandLine(error);

    CliAsker ask;
    StarredInputs starred {};
    if (!computePaycheck(line, ask, starred))
        return StatusDocumentFailed;

    std::string results;
    for (int j = 0; j < PayResultCount; ++j)
        results += std::string(PayResultLabels[j]) + '\t'
                + Cp1252ToUtf8(SlotText(TMainDlgTransferBuffer.Static[j])) + '\n';
    // The results come first; a save asked for is made even when they could not be shown.
    int status = writeStandardOutput(results) ? StatusDone : StatusDocumentFailed;

    if (line.has("--write")) {
        // Save As: the inputs as the worksheet holds them, the results as computed.
        const std::string &out = line.options.at("--write");
        ReadWorksheetInputs(starred);
        const int written = File(FileSaveAs, out.c_str(), PayDocumentKind, ask);
        ask.report(out);
        if (written != FileWritten)
            status = StatusDocumentFailed;
    }
    return status;
}
