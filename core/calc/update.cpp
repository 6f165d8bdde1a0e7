#include "core/calc/update.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "core/include/global.h"
#include "core/include/slottext.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// d0..d(decimal-1) "." and then `after` digits behind the point; digits past the end of the
// digit string do not exist and are left out.
std::string pointedText(const EcvtDigits &e, int after)
{
    const int n = static_cast<int>(e.digits.size());
    std::string text = e.digits.substr(0, static_cast<std::size_t>(e.decimal < n ? e.decimal : n));
    text += '.';
    for (int k = e.decimal; k < e.decimal + after && k < n; ++k)
        text += e.digits[static_cast<std::size_t>(k)];
    return text;
}

// The decimals of a magnitude whose digits start behind the point (decimal < 0): the first
// two places behind the point, taken from the rounded digits and cut.
std::string smallDecimals(const EcvtDigits &e)
{
    std::string text;
    for (int place = 0; place < 2; ++place) {
        const int k = place - (-e.decimal);
        text += k >= 0 ? e.digits[static_cast<std::size_t>(k)] : '0';
    }
    return text;
}

} // namespace

double ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Only the decimal grammar: a digit, or a point followed by a digit, must come first, so
    // "inf", "nan" and the like read as 0; "0x1p3" reads as the 0 before its "x".
    const bool startsNumber = i < text.size()
            && (isDigit(text[i])
                || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
    if (!startsNumber)
        return 0.0;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value,
                                           std::chars_format::general);
    (void)end;
    if (ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

EcvtDigits Ecvt(double v, int digits)
{
    const double magnitude = std::fabs(v);
    if (magnitude == 0.0 || !std::isfinite(magnitude))
        return { std::string(static_cast<std::size_t>(digits), '0'), 1 };
    // Scientific notation with digits-1 decimals rounds the exact binary value, as ecvt does.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                         std::chars_format::scientific, digits - 1);
    (void)ec;
    EcvtDigits e;
    const char *p = buffer;
    for (; p < end && *p != 'e'; ++p)
        if (isDigit(*p))
            e.digits += *p;
    int exponent = 0;
    std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
    e.decimal = exponent + 1;
    return e;
}

std::string WorksheetText(double v, WorksheetSlot slot)
{
    if (slot == WorksheetSlot::FilingStatus)
        return Ecvt(v, 8).digits.substr(0, 1);
    if (slot == WorksheetSlot::Allowances) {
        // The allowance slot shows the count that is deducted: the whole part in as many digits
        // as it has, a negative count as "0"; a whole part of more than nine digits cannot be
        // shown and falls to the amount rule's overflow form below. A zero is "0" whatever
        // its sign: -0 typed reads as a negative zero, and no text shows a sign.
        if (v <= 0.0)
            return "0";
        const double whole = std::trunc(v);
        if (whole < 1e9) {
            char buffer[16];
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, whole,
                                                 std::chars_format::fixed, 0);
            (void)ec;
            return std::string(buffer, end);
        }
        return "********";
    }
    const EcvtDigits e = Ecvt(v, 8);
    // A magnitude of 100,000,000 or more has no room for its point: eight "*", read back as 0.
    if (e.decimal > 8)
        return "********";
    // A magnitude below 0.10, whose digits start behind the point: "00." and its first two
    // decimals, cut ("00.05" for 0.05, "00.00" for 0.004), read back as the cut value.
    if (e.decimal < 0)
        return std::string("00.").append(smallDecimals(e));
    std::string text = pointedText(e, 2);
    if (e.decimal == 1)
        text.insert(0, 1, '0');
    return text;
}

std::string PromptText(double v)
{
    const EcvtDigits e = Ecvt(v, 5);
    // From where the five digits reach 100,000 the point has no room: the value rounded to a
    // whole number fills the six characters, and one that rounds to 1,000,000 or more shows
    // six "*", which keeps its value when accepted as shown (PromptValue).
    if (e.decimal > 5) {
        const double magnitude = std::fabs(v);
        if (magnitude >= 1e6)
            return "******";
        char buffer[16];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                             std::chars_format::fixed, 0);
        (void)ec;
        if (end - buffer > 6)
            return "******";
        return std::string(buffer, end);
    }
    // Below 0.1 the digits start behind the point: "." and the first two decimals, cut
    // (".05" for 0.05), read back as the cut value.
    if (e.decimal < 0)
        return std::string(".").append(smallDecimals(e));
    std::string text = pointedText(e, 5);
    if (e.decimal < 4)
        text.resize(static_cast<std::size_t>(e.decimal) + 3);
    return text;
}

bool IsStarred(std::string_view text)
{
    return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
}

double PromptValue(double shown, std::string_view accepted)
{
    const std::string offered = PromptText(shown);
    if (IsStarred(offered) && accepted == offered)
        return shown;
    return ReadNumber(accepted);
}

void NoteStarredInputs(StarredInputs &starred)
{
    for (int i = 0; i < PayInputCount; ++i) {
        const std::string text = SlotText(TMainDlgTransferBuffer.Edit[i]);
        const bool keep = IsStarred(text);
        PutSlotText(starred.text[i], keep ? text : std::string());
        starred.value[i] = keep ? V[i] : 0.0;
    }
}

void KeepStarredInputs(StarredInputs &starred)
{
    for (int i = 0; i < PayInputCount; ++i) {
        if (starred.text[i][0] == '\0')
            continue;
        if (SlotText(starred.text[i]) == SlotText(TMainDlgTransferBuffer.Edit[i])) {
            V[i] = starred.value[i];
        } else {
            std::memset(starred.text[i], 0, sizeof starred.text[i]);
            starred.value[i] = 0.0;
        }
    }
}

void ShowPayFile(StarredInputs &starred)
{
    UpdateBuffer(BufferAll);
    NoteStarredInputs(starred);
}

void ReadWorksheetInputs(StarredInputs &starred)
{
    UpdateVariables(VariablesFromInputs);
    KeepStarredInputs(starred);
}

void ReadBackPayFile(StarredInputs &starred)
{
    ShowPayFile(starred);
    ReadWorksheetInputs(starred);
}

std::string W2BoxText(double t)
{
    const EcvtDigits e = Ecvt(t, 11);
    // From 100,000,000 up the text would not fit the box's 11 characters: eleven "*".
    if (e.decimal > 8)
        return "***********";
    // Below 0.1 the digits start behind the point: "." and the first two decimals, cut
    // (".05" for 0.05), as the rule writes .50 for 0.5.
    if (e.decimal < 0)
        return std::string(".").append(smallDecimals(e));
    return pointedText(e, 2);
}

void UpdateVariables(int Option)
{
    if (Option != VariablesFromInputs && Option != VariablesFromAll)
        return;
    for (int i = 0; i < PayInputCount; ++i)
        V[StraightHours + i] = ReadNumber(SlotText(TMainDlgTransferBuffer.Edit[i]));
    if (Option == VariablesFromAll)
        for (int j = 0; j < PayResultCount; ++j)
            V[StateTax + j] = ReadNumber(SlotText(TMainDlgTransferBuffer.Static[j]));
}

void UpdateBuffer(int Option)
{
    if (Option == BufferInputs || Option == BufferAll) {
        for (int i = 0; i < PayInputCount; ++i) {
            const WorksheetSlot slot = i == FilingStatus ? WorksheetSlot::FilingStatus
                    : i == Allowances                    ? WorksheetSlot::Allowances
                                                         : WorksheetSlot::Amount;
            PutSlotText(TMainDlgTransferBuffer.Edit[i], WorksheetText(V[StraightHours + i], slot));
        }
    }
    char *period = TMainDlgTransferBuffer.Edit[PayPeriod];
    if (char *point = static_cast<char *>(std::memchr(period, '.', strnlen(period, 10))))
        std::memset(point, 0, static_cast<std::size_t>(period + 10 - point));
    if (Option == BufferResults || Option == BufferAll)
        for (int j = 0; j < PayResultCount; ++j)
            PutSlotText(TMainDlgTransferBuffer.Static[j], WorksheetText(V[StateTax + j]));
}
