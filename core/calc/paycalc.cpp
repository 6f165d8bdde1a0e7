#include "core/calc/paycalc.h"

#include <string_view>

#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/include/global.h"

namespace {

// Asks for one value, starting from what V holds; Cancel keeps it, and so does OK on the
// starred text of a value too large to show.
void ask(const PromptAnswerer &answer, const PayPrompt &prompt)
{
    double &value = V[prompt.index];
    if (const std::optional<std::string> typed = answer(prompt, PromptText(value)))
        value = PromptValue(value, std::string_view(*typed).substr(0, PromptChars));
}

} // namespace

void PayCalculation(const PromptAnswerer &answer)
{
    ask(answer, OtherPayPrompt);
    if (V[2] != 0)
        ask(answer, HolidayHoursWorkedPrompt);
    if (V[1] != 0)
        ask(answer, DoubleTimeHoursPrompt);
    Calc();
    UpdateBuffer(1);
}
