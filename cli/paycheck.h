#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>

#include "cli/args.h"
#include "core/calc/update.h"

class CalcTrace;
class CliAsker;

// One paycheck as calc computes it, and as explain and each row of a batch compute it too:
// texts typed into a new worksheet (or a pay file opened), then Pay Calculation with its
// prompts answered.

// The answers to Pay Calculation's prompts, in the program's 8-bit bytes: the text typed and
// accepted with OK, or none for Cancel.
struct PromptAnswers
{
    std::optional<std::string> otherPay;
    std::optional<std::string> holidayWorked;
    std::optional<std::string> doubleTime;
};

// How much of a typed text counts: what a worksheet field (9 characters) and a prompt's edit
// (6) hold, as on the desktop and in calc; or all of it, as in a batch, whose longer texts
// (a register's "%.6f" values) are read whole by the same rule. A text that fits its field
// gives the same value either way.
enum class TextLength { Fields, Whole };

// The worksheet of one paycheck, on the program's globals.
class Paycheck
{
public:
    explicit Paycheck(TextLength length)
        : m_length(length)
    {
    }

    // New Pay File, then the 14 texts (8-bit) typed into its input fields.
    void typeInputs(const std::array<std::string, PayInputCount> &texts);

    // Open of a pay file File has just read into V: the worksheet shows its values as texts,
    // its starred texts standing for the values they were made from.
    void showOpened();

    // Reads the inputs back from the worksheet into V[StraightHours]..V[PayPeriod] by the
    // atof rule, as Pay Calculation and Save As do: a starred text left as shown keeps its
    // value, and under TextLength::Whole a text longer than its field is read whole.
    void readInputs();

    // Pay Calculation: the inputs read, the prompts answered, the paycheck computed (each
    // step noted in trace, when given). Gives the twelve result texts (8-bit) as the
    // worksheet shows them.
    std::array<std::string, PayResultCount> calculate(const PromptAnswers &answers,
                                                      CalcTrace *trace = nullptr);

private:
    TextLength m_length;
    StarredInputs m_starred {};
    // Under TextLength::Whole, each typed text longer than its field (empty otherwise).
    std::array<std::string, PayInputCount> m_long;
};

// The paycheck that calc and explain take from their command line: [PROMPTS] IN0 ... IN13,
// or --file PAYFILE.

// Their options with a value: the three prompts and --file.
const std::set<std::string> &paycheckOptions();

// What is wrong with line's paycheck for command ("calc", "explain"): empty when nothing.
std::string paycheckLineError(const CommandLine &line, const std::string &command);

// From fresh pay variables: New Pay File with the 14 texts typed, or Open of PAYFILE, then
// Pay Calculation with the prompts answered from their options, each step noted in trace
// when given. The results stand in the worksheet buffer and are given. Nothing, its message
// written, when PAYFILE could not be read or is not a pay file.
std::optional<std::array<std::string, PayResultCount>> computePaycheck(const CommandLine &line,
                                                                       CliAsker &ask,
                                                                       Paycheck &paycheck,
                                                                       CalcTrace *trace = nullptr);
