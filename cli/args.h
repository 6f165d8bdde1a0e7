#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// A command line split into options with their values and plain inputs. An argument that
// begins with "--" is an option (after a lone "--", none is); anything else, "-5" included,
// is an input.
struct CommandLine
{
    std::map<std::string, std::string> options;
    std::vector<std::string> inputs;
    std::string error; // empty when the command line is well formed
    bool help = false; // --help was met as an option: nothing after it was read

    bool has(const std::string &option) const { return options.count(option) != 0; }
};

// Splits args; every option must be one of `withValue` (it takes the next argument) or of
// `flags` (it takes none), and none may be given twice. Every command also takes --help,
// which ends the reading: an error before it stands, nothing after it counts.
CommandLine parseCommandLine(const std::vector<std::string> &args,
                             const std::set<std::string> &withValue,
                             const std::set<std::string> &flags = {});
