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

// Where the command's standard output goes: a file the run keeps (out), the full device, a
// closed descriptor, or a pipe whose reader has gone (SIGPIPE as the system sets it).
enum class Stdout { Captured, DevFull, Closed, ReaderGone };

// Runs tolvane-cli with args in the directory cwd (the test's own when empty), with the
// extra environment entries env ("NAME=value"; a NAME alone is taken out).
CliRun runCli(const std::vector<std::string> &args, const std::string &cwd = {},
              const std::vector<std::string> &env = {}, Stdout output = Stdout::Captured);

// The same for another program.
CliRun runProgram(const char *program, const std::vector<std::string> &args,
                  const std::string &cwd = {}, const std::vector<std::string> &env = {},
                  Stdout output = Stdout::Captured);

class TempDir;

// Saves the pay file name in dir by calc --write: hours straight hours at wage, single with
// one allowance, weekly, nothing else; the test fails when it cannot.
void makePayFile(const TempDir &dir, const std::string &name, const std::string &hours,
                 const std::string &wage);

// The ten boxes w2 prints for the pay files of 50 and of 30 hours at 10.00 (800.00 of wages).
inline constexpr const char *eightHundred =
        "Fed_Wage\t800.00\nFed_Tax\t90.28\nSS_Wage\t800.00\nSS_Tax\t49.60\n"
        "Med_Wage\t800.00\nMed_Tax\t11.60\nState_Wages\t800.00\n"
        "State_Tax\t0.00\nLocal_Wages\t800.00\nLocal_Tax\t0.00\n";

// The worked example's fourteen inputs, as typed.
inline const std::vector<std::string> worked = { "40", "5", "0", "0", "10", "0", "1",
                                                 "1",  "0", "0", "3", "1",  "0", "1" };

// head followed by tail: a command's words, then its inputs.
inline std::vector<std::string> args(std::vector<std::string> head,
                                     const std::vector<std::string> &tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The same run with input as its standard input.
CliRun runCliWithInput(const std::vector<std::string> &args, const std::string &input,
                       const std::string &cwd = {});

// The same run as the user uid, its group the same number and no other: only for root.
CliRun runCliAs(unsigned uid, const std::vector<std::string> &args, const std::string &cwd = {},
                const std::vector<std::string> &env = {});
