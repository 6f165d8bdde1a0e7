#include "core/calc/paycalc.h"

#include <string_view>

#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/include/global.h"

namespace {

// Asks for one value, starting from what V holds; Cancel keeps it, and so does OK on the
// starred text of a value too large to show.
void ask(const PromptAnswerer &answer, const PayPrompt &prompt, std::size_t promptChars)
{
    double &value = V[prompt.index];
    if (const std::optional<std::string> typed = answer(prompt, PromptText(value)))
        value = PromptValue(value, std::string_view(*typed).substr(0, promptChars));
}

} // namespace

void PayCalculation(const PromptAnswerer &answer, CalcTrace *trace, std::size_t promptChars)
{
    ask(answer, OtherPayPrompt, promptChars);
    if (V[HolidayHours] != 0)
        ask(answer, HolidayHoursWorkedPrompt, promptChars);
    if (V[OvertimeHours] != 0)
        ask(answer, DoubleTimeHoursPrompt, promptChars);
    Calc(trace);
    UpdateBuffer(BufferResults);
}
