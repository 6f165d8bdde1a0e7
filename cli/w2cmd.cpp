#include <cstring>
#include <string>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/usage.h"
#include "core/calc/calc.h"
#include "core/files/file.h"
#include "core/include/global.h"

int w2Command(const std::vector<std::string> &args)
{
    const CommandLine line = parseCommandLine(args, { "--list" });
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("w2"));
    const bool fromList = line.has("--list");
    if (fromList && !line.inputs.empty())
        return wrongCommandLine("w2 --list takes no pay files");
    if (!fromList && line.inputs.empty())
        return wrongCommandLine("w2 names no pay file");
    if (line.inputs.size() > 100)
        return wrongCommandLine("w2 sums at most 100 pay files");

    ResetGlobals();
    CliAsker ask;
    int status = StatusDone;
    const PayFileOutcome outcome = [&](const std::string &name, int result) {
        ask.report(name);
        if (result == 2)
            printMessage(name, "not a pay file");
        if (result != 1)
            status = StatusDocumentFailed;
    };

    if (fromList) {
        const std::string &listFile = line.options.at("--list");
        std::string bytes;
        std::string reason;
        if (!ReadDocumentBytes(listFile.c_str(), bytes, &reason)) {
            printMessage(listFile, MsgOpenError, reason);
            return StatusDocumentFailed;
        }
        // Boxes summed from what is left of a list would be short without a word.
        if (!ReadListBytes(bytes, FLDB)) {
            printMessage(listFile, "holds names that a list cannot keep (more than 99, or one "
                                   "longer than 80 bytes); nothing was summed");
            return StatusDocumentFailed;
        }
        CalcW2(ask, outcome);
    } else {
        SumPayFiles(line.inputs, ask, outcome);
    }
    WriteW2Totals();

    const TTransferBuffer3 &w2 = TW2TransferBuffer;
    const std::pair<const char *, const char *> boxes[10] = {
        { "Fed_Wage", w2.Fed_Wage },       { "Fed_Tax", w2.Fed_Tax },
        { "SS_Wage", w2.SS_Wage },         { "SS_Tax", w2.SS_Tax },
        { "Med_Wage", w2.Med_Wage },       { "Med_Tax", w2.Med_Tax },
        { "State_Wages", w2.State_Wages }, { "State_Tax", w2.State_Tax },
        { "Local_Wages", w2.Local_Wages }, { "Local_Tax", w2.Local_Tax },
    };
    std::string out;
    for (const auto &[name, text] : boxes)
        out += std::string(name) + '\t' + text + '\n';
    if (!writeStandardOutput(out))
        status = StatusDocumentFailed;
    return status;
}
