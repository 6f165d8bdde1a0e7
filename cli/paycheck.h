#pragma once

#include <set>
#include <string>

#include "cli/args.h"

class CalcTrace;
class CliAsker;
struct StarredInputs;

// The paycheck that calc and explain take: [PROMPTS] IN0 ... IN13, or --file PAYFILE.

// Their options with a value: the three prompts and --file.
const std::set<std::string> &paycheckOptions();

// What is wrong with line's paycheck for command ("calc", "explain"): empty when nothing.
std::string paycheckLineError(const CommandLine &line, const std::string &command);

// From fresh pay variables: New Pay File with the 14 texts typed, or Open of PAYFILE, then
// Pay Calculation with the prompts answered from their options, each step noted in trace
// when given. The worksheet's starred inputs left as shown are noted in starred. False, its
// message written, when PAYFILE could not be read or is not a pay file.
bool computePaycheck(const CommandLine &line, CliAsker &ask, StarredInputs &starred,
                     CalcTrace *trace = nullptr);
