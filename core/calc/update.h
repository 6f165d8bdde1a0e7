#pragma once

#include <string>
#include <string_view>

#include "core/include/names.h"

// Moves pay variables between V and the worksheet buffer TMainDlgTransferBuffer.

// Option VariablesFromInputs: the inputs V[StraightHours]..V[PayPeriod] from the 14 input
// slots; VariablesFromAll: also the results V[StateTax]..V[NetPay] from the 12 result slots;
// anything else: nothing. V[FederalTaxableWage] and the prompted hours are never read from text.
void UpdateVariables(int Option);

// Option BufferInputs: the input slots from the inputs of V; BufferResults: the result slots
// from the results; BufferAll: both. Whatever the option, the pay period's slot is cut at its
// first ".".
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

// Whether text is a starred form, which stands for a value too large to show: one or more
// "*" and nothing else.
bool IsStarred(std::string_view text);

// The value a prompt accepted with OK gives, when it was shown the text for shown: the
// number the accepted text reads as, except that the starred text it showed, accepted as it
// stands, keeps shown.
double PromptValue(double shown, std::string_view accepted);

// The values a worksheet's starred input slots stand for, so that a starred text left as
// shown keeps its value instead of reading as 0. Each slot holds the text written into it
// and the value, or nothing (an empty text).
struct StarredInputs
{
    char text[PayInputCount][10];
    double value[PayInputCount];
};

// After UpdateBuffer wrote the input slots from the inputs of V: notes each slot that shows a
// starred text with the value it stands for and forgets every other slot.
void NoteStarredInputs(StarredInputs &starred);

// After UpdateVariables(VariablesFromInputs): a noted slot that still holds its starred text
// gives its value back into V; a slot found holding another text is forgotten, so that text,
// and stars typed into the slot later, read by the number rule.
void KeepStarredInputs(StarredInputs &starred);

// Open of a pay file shows it on the worksheet: once File has read the file into V, the
// input and result slots show V (UpdateBuffer(BufferAll)) and each input slot showing a
// starred text is noted in starred.
void ShowPayFile(StarredInputs &starred);

// A command that works on the worksheet's inputs (Pay Calculation, Save, Print) reads them:
// V[StraightHours]..V[PayPeriod] from the input slots (UpdateVariables(VariablesFromInputs)),
// a starred text noted in starred and left as shown keeping the value it stands for.
void ReadWorksheetInputs(StarredInputs &starred);

// Both, as Open of a pay file and then Print do: V[StraightHours]..V[PayPeriod] become what
// the worksheet shows for them, the other entries of V stay as the file held them.
void ReadBackPayFile(StarredInputs &starred);

// The text a W-2 money box shows for the total t: at most 11 characters, never a sign.
std::string W2BoxText(double t);
