#pragma once

#include <string>
#include <string_view>

// Moves pay variables between V and the worksheet buffer TMainDlgTransferBuffer.

// Option 0: V[0]..V[13] from the 14 input slots; 1: also V[14]..V[25] from the 12 result
// slots; anything else: nothing. V[26]..V[28] are never read from text.
void UpdateVariables(int Option);

// Option 0: the input slots from V[0]..V[13]; 1: the result slots from V[14]..V[25]; 2: both.
// Whatever the option, the pay period's slot is cut at its first ".".
void UpdateBuffer(int Option);

// The number a typed text stands for, by the atof rule in the C locale: leading white space,
// an optional sign, decimal digits with an optional point and an optional exponent; reading
// stops at the first character that does not fit. Anything else, and "inf", "nan",
// hexadecimal or a number out of a double's range, reads as 0.
double ReadNumber(std::string_view text);

// The digits of |v| rounded to `digits` significant digits and the decimal point's position
// counted from the first digit, as the standard ecvt gives them (0 gives zeros and 1).
struct EcvtDigits
{
    std::string digits;
    int decimal;
};
EcvtDigits Ecvt(double v, int digits);

// Which worksheet slot a value is shown in: the filing status and the allowances have
// rules of their own, every other slot shows an amount.
enum class WorksheetSlot { Amount, FilingStatus, Allowances };

// The text a worksheet slot shows for v: at most 9 characters, never a sign.
std::string WorksheetText(double v, WorksheetSlot slot = WorksheetSlot::Amount);

// The text a prompt's edit starts from for v: at most 6 characters, never a sign.
std::string PromptText(double v);

// The text a W-2 money box shows for the total t: at most 11 characters, never a sign.
std::string W2BoxText(double t);
