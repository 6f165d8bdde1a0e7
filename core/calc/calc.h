#pragma once

#include <functional>
#include <string>
#include <vector>

class Asker;
class CalcTrace;

// Computes one paycheck from the inputs V[StraightHours]..V[PayPeriod] and the prompted
// V[OtherPay], V[DoubleTimeHours] and V[HolidayHoursWorked] into the results
// V[StateTax]..V[NetPay] and V[FederalTaxableWage]; sets PPM. Always returns 0.
int Calc();
// The same, each step noted in trace (when given) as it is taken.
int Calc(CalcTrace *trace);

// The labels of the results V[StateTax]..V[NetPay], as the worksheet and tolvane-cli name them.
inline constexpr const char *PayResultLabels[12] = {
    "State",        "Local",        "FICA",        "Income",
    "Straight Pay", "Overtime Pay", "Holiday Pay", "Sick/Vaction Pay",
    "Shift Pay",    "Other Pay",    "Gross Pay",   "Net Pay",
};

// The federal income tax of V[FederalTaxableWage] by the 1996 weekly withholding tables
// scaled by PPM, into V[IncomeTax]: single and married filing.
void SingleTaxes();
void MarriedTaxes();

// What became of one pay file that the W-2 totals tried to read: PayFileRead read and added
// (told once its values, still in V, are in the totals), W2FileSkipped a W-2 file (skipped,
// nothing changed), NothingRead not read (the reader has shown its message).
using PayFileOutcome = std::function<void(const std::string &name, int result)>;

// The W-2 totals TGross, TIncomeTax, TFICA, TMED, TStateTax and TLocalTax: set to 0, then
// the stored values of every pay file of FLDB added in. Each file read leaves its values in V.
void CalcW2(Asker &ask, const PayFileOutcome &outcome = {});

// The same over a list of names of any length (the command line's files).
void SumPayFiles(const std::vector<std::string> &names, Asker &ask,
                 const PayFileOutcome &outcome = {});

// Writes the six totals into the ten money boxes of TW2TransferBuffer by the W-2 box rule.
void WriteW2Totals();

// The 1996 social security wage base and its tax: the W-2's boxes 3 and 4 stop there.
inline constexpr double SocialSecurityWageBase = 62700.00;
inline constexpr double SocialSecurityTaxLimit = 3887.40;
