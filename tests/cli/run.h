#pragma once

#include <string>
#include <vector>

// What one run of tolvane-cli gave.
struct CliRun
{
    int status = -1;
    std::string out;
    std::string err;
};

// Runs tolvane-cli with args in the directory cwd (the test's own when empty), with the
// extra environment entries env ("NAME=value").
CliRun runCli(const std::vector<std::string> &args, const std::string &cwd = {},
              const std::vector<std::string> &env = {});

// The same run as the user uid, its group the same number and no other: only for root.
CliRun runCliAs(unsigned uid, const std::vector<std::string> &args, const std::string &cwd = {},
                const std::vector<std::string> &env = {});
