/*
 * Sorts the arguments in one pass from left to right and stops at the first error or at --help.
 * What was read before that point stays in the result, so a caller must look at error and help
 * before it uses the rest.
 */
#include "cli/args.h"

CommandLine parseCommandLine(const std::vector<std::string> &args,
                             const std::set<std::string> &withValue,
                             const std::set<std::string> &flags)
{
    CommandLine line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            line.inputs.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            line.help = true;
            return line;
        } else if (line.has(arg)) {
            line.error = "option " + arg + " is given twice";
            return line;
        } else if (withValue.count(arg)) {
            if (i + 1 >= args.size()) {
                line.error = "option " + arg + " needs a value";
                return line;
            }
            // The next argument is taken whatever it looks like: "--file --help" stores "--help"
            // as the value.
            line.options[arg] = args[++i];
        } else if (flags.count(arg)) {
            // The empty value still makes an entry, so has finds the flag.
            line.options[arg] = "";
        } else {
            line.error = "unknown option " + arg;
            return line;
        }
    }
    return line;
}
