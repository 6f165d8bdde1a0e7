#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/calc/update.h"

// One paycheck as calc computes it, and each row of a batch with it: texts typed into a new
// worksheet (or a pay file opened), then Pay Calculation with its prompts answered.

// The worksheet's labels of the twelve results, in worksheet order.
inline constexpr const char *ResultLabels[12] = {
    "State",        "Local",        "FICA",        "Income",
    "Straight Pay", "Overtime Pay", "Holiday Pay", "Sick/Vaction Pay",
    "Shift Pay",    "Other Pay",    "Gross Pay",   "Net Pay",
};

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
    void typeInputs(const std::array<std::string, 14> &texts);

    // Open of a pay file File has just read into V: the worksheet shows its values as texts,
    // its starred texts standing for the values they were made from.
    void showOpened();

    // Reads the inputs back from the worksheet into V[0]..V[13] by the atof rule, as Pay
    // Calculation and Save As do: a starred text left as shown keeps its value, and under
    // TextLength::Whole a text longer than its field is read whole.
    void readInputs();

    // Pay Calculation: the inputs read, the prompts answered, the paycheck computed. Gives
    // the twelve result texts (8-bit) as the worksheet shows them.
    std::array<std::string, 12> calculate(const PromptAnswers &answers);

private:
    TextLength m_length;
    StarredInputs m_starred {};
    // Under TextLength::Whole, each typed text longer than its field (empty otherwise).
    std::array<std::string, 14> m_long;
};
