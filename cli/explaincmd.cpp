/*
 * Runs one paycheck from the command line and prints the trace of its calculation instead of the
 * twelve results. The line is parsed and checked first, since computePaycheck relies on a checked
 * one.
 */
#include <string>

#include "cli/args.h"
#include "cli/cliasker.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/paycheck.h"
#include "cli/usage.h"
#include "core/calc/explain.h"
#include "core/calc/update.h"

int explainCommand(const std::vector<std::string> &args)
{
    const CommandLine line = parseCommandLine(args, paycheckOptions());
    if (!line.error.empty())
        return wrongCommandLine(line.error);
    if (line.help)
        return printHelp(commandHelp("explain"));
    if (const std::string error = paycheckLineError(line, "explain"); !error.empty())
        return wrongCommandLine(error);

    CliAsker ask;
    Paycheck paycheck(TextLength::Fields);
    CalcTrace trace;
    if (!computePaycheck(line, ask, paycheck, &trace))
        return StatusDocumentFailed;
    // Reached only after a full calculation, so a failed one prints no partial trace.
    return writeStandardOutput(trace.text()) ? StatusDone : StatusDocumentFailed;
}
