#include "cli/paycheck.h"

#include <cstring>

#include "core/calc/paycalc.h"
#include "core/include/global.h"

namespace {

// What a worksheet field holds of a text: its first 9 characters.
constexpr std::size_t FieldChars = sizeof TMainDlgTransferBuffer.Edit[0] - 1;

void putSlot(char (&slot)[10], const std::string &text)
{
    std::memset(slot, 0, sizeof slot);
    std::memcpy(slot, text.data(), text.size() < FieldChars ? text.size() : FieldChars);
}

} // namespace

void Paycheck::typeInputs(const std::array<std::string, 14> &texts)
{
    for (std::size_t i = 0; i < 14; ++i) {
        putSlot(TMainDlgTransferBuffer.Edit[i], texts[i]);
        const bool longer = m_length == TextLength::Whole && texts[i].size() > FieldChars;
        m_long[i] = longer ? texts[i] : std::string();
    }
    for (auto &slot : TMainDlgTransferBuffer.Static)
        putSlot(slot, "0.00");
}

void Paycheck::showOpened()
{
    UpdateBuffer(2);
    NoteStarredInputs(m_starred);
    m_long = {};
}

void Paycheck::readInputs()
{
    UpdateVariables(0);
    KeepStarredInputs(m_starred);
    for (std::size_t i = 0; i < 14; ++i)
        if (!m_long[i].empty())
            V[i] = ReadNumber(m_long[i]);
}

std::array<std::string, 12> Paycheck::calculate(const PromptAnswers &answers)
{
    readInputs();
    const std::size_t promptChars =
            m_length == TextLength::Whole ? std::string::npos : std::size_t(PromptChars);
    PayCalculation(
            [&answers](const PayPrompt &prompt, const std::string &) {
                switch (prompt.index) {
                case OtherPayPrompt.index:
                    return answers.otherPay;
                case HolidayHoursWorkedPrompt.index:
                    return answers.holidayWorked;
                default:
                    return answers.doubleTime;
                }
            },
            promptChars);
    std::array<std::string, 12> results;
    for (std::size_t j = 0; j < 12; ++j) {
        const char *slot = TMainDlgTransferBuffer.Static[j];
        results[j] = std::string(slot, strnlen(slot, sizeof TMainDlgTransferBuffer.Static[j]));
    }
    return results;
}
