#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/include/names.h"
class CalcTrace;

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

inline constexpr PayPrompt OtherPayPrompt { OtherPay, "Other Pay", "Other Pay:" };
inline constexpr PayPrompt HolidayHoursWorkedPrompt { HolidayHoursWorked, "Holiday Hours",
                                                      "Number of holiday hours worked:" };
inline constexpr PayPrompt DoubleTimeHoursPrompt {
    DoubleTimeHours, "Double Time Hours", "Number overtime hours counted as double time:"
};

// The prompt's edit holds six characters.
inline constexpr int PromptChars = 6;

// The answer to a prompt shown with initialText: the text accepted with OK (in the
// program's 8-bit bytes), or nothing for Cancel.
using PromptAnswerer = std::function<std::optional<std::string>(const PayPrompt &prompt,
                                                                const std::string &initialText)>;

// Pay Calculation once the worksheet's inputs are in V[StraightHours]..V[PayPeriod]: asks for
// the other pay, then for the holiday hours worked when V[HolidayHours] is not 0 and for the
// double-time hours when V[OvertimeHours] is not 0, each starting from the value V holds (an
// answer sets it by the prompt's rule, at most its first promptChars characters; Cancel keeps
// it); then computes the paycheck and writes the result slots of the worksheet buffer. Each
// step of the computation is noted in trace, when given. A batch of paychecks reads its
// answers whole (std::string::npos).
void PayCalculation(const PromptAnswerer &answer, CalcTrace *trace = nullptr,
                    std::size_t promptChars = PromptChars);
