#include "core/calc/calc.h"

#include <cmath>
#include <cstring>

#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "core/include/slottext.h"

namespace {

struct Bracket
{
    double over;
    double base;
    double rate;
};

// 1996 weekly withholding brackets (percentage method). The first bracket is tax free; each
// base is the tax at its lower bound.
// clang-format off
constexpr Bracket singleBrackets[] = {
    { 50, 0, 0.15 }, { 489, 65.85, 0.28 }, { 1033, 218.17, 0.31 },
    { 2361, 629.85, 0.36 }, { 5100, 1615.89, 0.396 },
};
constexpr Bracket marriedBrackets[] = {
    { 124, 0, 0.15 }, { 851, 109.05, 0.28 }, { 1725, 353.77, 0.31 },
    { 2920, 724.22, 0.36 }, { 5152, 1527.74, 0.396 },
};
// clang-format on

template <std::size_t N>
void withhold(const Bracket (&brackets)[N])
{
    const double W = V[FederalTaxableWage];
    for (std::size_t k = N; k-- > 0;) {
        // The brackets are searched from the top: W lies in bracket k when it is over its
        // lower bound and (as the bracket above did not take it) not over the next bound.
        if (W > brackets[k].over * PPM) {
            V[IncomeTax] = brackets[k].base * PPM + brackets[k].rate * (W - brackets[k].over * PPM);
            return;
        }
    }
    V[IncomeTax] = 0.0;
}

// The paycheck's gross pay less both non-taxable deductions.
double ficaWage()
{
    return V[GrossPay] - V[NonTaxableDeduction] - V[GrossPay] * V[NonTaxableDeductionPct] / 100;
}

double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

void SingleTaxes()
{
    withhold(singleBrackets);
}

void MarriedTaxes()
{
    withhold(marriedBrackets);
}

int Calc()
{
    const double wage = V[HourlyWage];

    if (V[PayPeriod] < 1 || V[PayPeriod] > 3)
        V[PayPeriod] = 1;
    V[PayPeriod] = std::trunc(V[PayPeriod]);
    PPM = V[PayPeriod] == 1 ? 1.0 : V[PayPeriod] == 2 ? 2.0 : 2.1666;

    if (V[FilingStatus] == 0)
        V[FilingStatus] = 1;

    for (int i = StateTax; i <= NetPay; ++i)
        if (i != OtherPay)
            V[i] = 0.0;

    if (V[HolidayHours] != 0)
        V[HolidayPay] = (V[HolidayHours] - V[HolidayHoursWorked]) * wage
                + V[HolidayHoursWorked] * wage * 2.5;
    V[StraightPay] = wage * V[StraightHours];
    if (V[OvertimeHours] != 0)
        V[OvertimePay] = (V[OvertimeHours] - V[DoubleTimeHours]) * wage * 1.5
                + V[DoubleTimeHours] * wage * 2.0;
    V[SickPay] = V[SickHours] * wage;
    V[ShiftPay] = (V[StraightPay] + V[OvertimePay] + V[HolidayPay]) * V[ShiftDifferentialPct] / 100;
    V[GrossPay] = V[StraightPay] + V[OvertimePay] + V[HolidayPay] + V[SickPay] + V[ShiftPay]
            + V[OtherPay];
    V[FederalTaxableWage] = ficaWage();
    V[StateTax] = V[StateTaxPct] / 100 * V[GrossPay];
    V[FICA] = ficaWage() * 0.0765;
    V[LocalTax] = V[LocalTaxPct] / 100 * V[GrossPay];

    // Allowances above ten deduct like the others: the withholding method has no upper limit.
    // A negative count deducts nothing.
    const double allowances = std::trunc(V[Allowances]);
    if (allowances >= 0)
        V[FederalTaxableWage] = V[FederalTaxableWage] - (allowances * 49.04) * PPM;

    const double status = std::trunc(V[FilingStatus]);
    if (status == 1)
        SingleTaxes();
    else if (status == 2)
        MarriedTaxes();

    V[NetPay] = V[GrossPay] - V[StateTax] - V[LocalTax] - V[FICA] - V[IncomeTax]
            - V[NonTaxableDeduction] - V[NonTaxableDeductionPct] / 100 * V[GrossPay]
            - V[TaxableDeduction];

    // A zero wage clears nothing more: every line stays as computed. Amounts near the range
    // of a double can overflow; no value ever becomes infinite or NaN.
    for (double &v : V)
        v = finiteOrZero(v);
    return 0;
}

void SumPayFiles(const std::vector<std::string> &names, Asker &ask, const PayFileOutcome &outcome)
{
    TGross = TIncomeTax = TFICA = TMED = TStateTax = TLocalTax = 0.0;
    for (const std::string &name : names) {
        const int result = ReadPayFile(name.c_str(), ask);
        if (outcome)
            outcome(name, result);
        if (result != PayFileRead)
            continue;
        const double W = ficaWage();
        TStateTax += V[StateTax];
        TIncomeTax += V[IncomeTax];
        TFICA += W * 0.062;
        TMED += W * 0.0145;
        TLocalTax += V[LocalTax];
        TGross += W;
    }
    for (double *total : { &TGross, &TIncomeTax, &TFICA, &TMED, &TStateTax, &TLocalTax })
        *total = finiteOrZero(*total);
}

void CalcW2(Asker &ask, const PayFileOutcome &outcome)
{
    std::vector<std::string> names;
    for (const auto &entry : FLDB.FileList) {
        if (entry[0] == '\0')
            break;
        names.push_back(SlotText(entry));
    }
    SumPayFiles(names, ask, outcome);
}

void WriteW2Totals()
{
    TTransferBuffer3 &w2 = TW2TransferBuffer;
    PutSlotText(w2.Fed_Tax, W2BoxText(TIncomeTax));
    const std::string wages = W2BoxText(TGross);
    PutSlotText(w2.Fed_Wage, wages);
    // The social security boxes stop at the 1996 wage base; medicare has no limit.
    PutSlotText(w2.SS_Wage, W2BoxText(std::fmin(std::fabs(TGross), SocialSecurityWageBase)));
    PutSlotText(w2.Med_Wage, wages);
    PutSlotText(w2.State_Wages, wages);
    PutSlotText(w2.Local_Wages, wages);
    PutSlotText(w2.SS_Tax, W2BoxText(std::fmin(std::fabs(TFICA), SocialSecurityTaxLimit)));
    PutSlotText(w2.Med_Tax, W2BoxText(TMED));
    PutSlotText(w2.State_Tax, W2BoxText(TStateTax));
    PutSlotText(w2.Local_Tax, W2BoxText(TLocalTax));
}
