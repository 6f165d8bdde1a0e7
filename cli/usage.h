#pragma once

#include <string>
#include <string_view>

// What tolvane-cli tells about itself: the usage printed after a wrong command line, the
// help of the whole program and of each command, and its version.
extern const std::string CliUsage;
extern const std::string CliHelp;
extern const std::string CliVersion;

// The help of command (calc, w2, print); empty for another name.
std::string_view commandHelp(std::string_view command);

// Prints help or the version to standard output: status 0, or 1 when it could not be
// written.
int printHelp(std::string_view text);
