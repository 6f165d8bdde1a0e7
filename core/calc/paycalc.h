#pragma once

#include <functional>
#include <optional>
#include <string>

// The Pay Calculation command's sequence, without a window: the desktop answers its prompts
// through its dialogs, tolvane-cli from its options.

// One of the values Pay Calculation asks for: the pay variable it sets, its prompt's title
// and line.
struct PayPrompt
{
    int index;
    const char *title;
    const char *prompt;
};

inline constexpr PayPrompt OtherPayPrompt { 23, "Other Pay", "Other Pay:" };
inline constexpr PayPrompt HolidayHoursWorkedPrompt { 28, "Holiday Hours",
                                                      "Number of holiday hours worked:" };
inline constexpr PayPrompt DoubleTimeHoursPrompt {
    27, "Double Time Hours", "Number overtime hours counted as double time:"
};

// The prompt's edit holds six characters.
inline constexpr int PromptChars = 6;

// The answer to a prompt shown with initialText: the text accepted with OK (in the
// program's 8-bit bytes), or nothing for Cancel.
using PromptAnswerer =
        std::function<std::optional<std::string>(const PayPrompt &prompt, const std::string &initialText)>;

// Pay Calculation once the worksheet's inputs are in V[0]..V[13]: asks for the other pay,
// then for the holiday hours worked when V[2] is not 0 and for the double-time hours when
// V[1] is not 0, each starting from the value V holds (an answer sets it by the prompt's
// rule, at most its first six characters; Cancel keeps it); then computes the paycheck and
// writes the result slots of the worksheet buffer.
void PayCalculation(const PromptAnswerer &answer);
