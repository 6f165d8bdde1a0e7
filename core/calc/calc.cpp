#include "core/calc/calc.h"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/calc/explain.h"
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
    const char *percent; // the rate as the tables print it
};

// 1996 weekly withholding brackets (percentage method). The first bracket is tax free; each
// base is the tax at its lower bound.
// clang-format off
constexpr Bracket singleBrackets[] = {
    { 50, 0, 0.15, "15" },        { 489, 65.85, 0.28, "28" },       { 1033, 218.17, 0.31, "31" },
    { 2361, 629.85, 0.36, "36" }, { 5100, 1615.89, 0.396, "39.6" },
};
constexpr Bracket marriedBrackets[] = {
    { 124, 0, 0.15, "15" },       { 851, 109.05, 0.28, "28" },      { 1725, 353.77, 0.31, "31" },
    { 2920, 724.22, 0.36, "36" }, { 5152, 1527.74, 0.396, "39.6" },
};

// The pay variables and PPM as Figures, each step noted when the computation is explained.
class Steps
{
public:
    explicit Steps(CalcTrace *trace)
        : m_trace(trace)
    {
    }

    Figure v(int i) const { return Figure::number(V[i], m_trace != nullptr); }
    Figure number(double value) const { return Figure::number(value, m_trace != nullptr); }
    // A weekly amount of the tables for this pay period: the amount times PPM, written
    // without the factor for a weekly period (times 1.0 is the amount itself).
    Figure perPeriod(const Figure &weekly) const
    {
        return PPM == 1.0 ? weekly : weekly * number(PPM);
    }
    // Notes the step and gives its value.
    double step(std::string_view label, const Figure &figure) const
    {
        if (m_trace)
            m_trace->record(label, figure);
        return figure.value();
    }
    // The same with a label made only when the step is noted.
    template <typename MakeLabel>
    requires std::is_invocable_r_v<std::string, MakeLabel>
    double step(const MakeLabel &label, const Figure &figure) const
    {
        if (m_trace)
            m_trace->record(label(), figure);
        return figure.value();
    }

private:
    CalcTrace *m_trace;
};
// clang-format on

template <std::size_t N>
void withhold(const Bracket (&brackets)[N], const char *table, const Steps &s)
{
    const Figure W = s.v(FederalTaxableWage);
    for (std::size_t k = N; k-- > 0;) {
        // The brackets are searched from the top: W lies in bracket k when it is over its
        // lower bound and (as the bracket above did not take it) not over the next bound.
        const Bracket &b = brackets[k];
        if (W.value() > b.over * PPM) {
            V[IncomeTax] = s.step(
                    [&] {
                        return std::string("Income tax, ") + table + ", " + b.percent
                                + " % bracket over " + NumberText(b.over);
                    },
                    s.perPeriod(s.number(b.base)) + (W - s.perPeriod(s.number(b.over))) * b.rate);
            return;
        }
    }
    V[IncomeTax] = s.step(
            [&] {
                return std::string("Income tax, ") + table + ", nothing up to "
                        + NumberText(brackets[0].over);
            },
            s.number(0.0));
}

// The paycheck's gross pay less both non-taxable deductions.
double ficaWage()
{
    return V[GrossPay] - V[NonTaxableDeduction] - V[GrossPay] * V[NonTaxableDeductionPct] / 100;
}

// A whole number as a label names it ("3", "-1").
std::string integerText(double whole)
{
    const std::string text = NumberText(whole);
    const std::size_t point = text.find('.');
    std::string digits = point == std::string::npos ? text : text.substr(0, point);
    return digits.front() == '(' ? digits.substr(1) : digits;
}

double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

void SingleTaxes()
{
    withhold(singleBrackets, "single", Steps(nullptr));
}

void MarriedTaxes()
{
    withhold(marriedBrackets, "married", Steps(nullptr));
}

int Calc()
{
    return Calc(nullptr);
}

int Calc(CalcTrace *trace)
{
    const Steps s(trace);
    const Figure wage = s.v(HourlyWage);

    if (V[PayPeriod] < 1 || V[PayPeriod] > 3)
        V[PayPeriod] = 1;
    V[PayPeriod] = std::trunc(V[PayPeriod]);
    PPM = V[PayPeriod] == 1 ? 1.0 : V[PayPeriod] == 2 ? 2.0 : 2.1666;
    s.step([] { return "Weeks in the pay period, code " + integerText(V[PayPeriod]); },
           s.number(PPM));

    if (V[FilingStatus] == 0)
        V[FilingStatus] = 1;

    for (int i = StateTax; i <= NetPay; ++i)
        if (i != OtherPay)
            V[i] = 0.0;

    V[HolidayPay] =
            s.step("Holiday Pay",
                   V[HolidayHours] != 0 ? (s.v(HolidayHours) - s.v(HolidayHoursWorked)) * wage
                                   + s.v(HolidayHoursWorked) * wage * 2.5
                                        : s.v(HolidayPay));
    V[StraightPay] = s.step("Straight Pay", wage * s.v(StraightHours));
    V[OvertimePay] =
            s.step("Overtime Pay",
                   V[OvertimeHours] != 0 ? (s.v(OvertimeHours) - s.v(DoubleTimeHours)) * wage * 1.5
                                   + s.v(DoubleTimeHours) * wage * 2.0
                                         : s.v(OvertimePay));
    V[SickPay] = s.step("Sick/Vaction Pay", s.v(SickHours) * wage);
    V[ShiftPay] = s.step("Shift Pay",
                         (s.v(StraightPay) + s.v(OvertimePay) + s.v(HolidayPay))
                                 * s.v(ShiftDifferentialPct) / 100);
    s.step("Other Pay", s.v(OtherPay));
    V[GrossPay] = s.step("Gross Pay",
                         s.v(StraightPay) + s.v(OvertimePay) + s.v(HolidayPay) + s.v(SickPay)
                                 + s.v(ShiftPay) + s.v(OtherPay));
    // The paycheck's gross pay less both non-taxable deductions: the FICA wage, and the
    // taxable wage before allowances.
    const Figure ficaWages = s.v(GrossPay) - s.v(NonTaxableDeduction)
            - s.v(GrossPay) * s.v(NonTaxableDeductionPct) / 100;
    V[FederalTaxableWage] = s.step("FICA wage, gross pay less non-taxable deductions", ficaWages);
    V[StateTax] = s.step("State", s.v(StateTaxPct) / 100 * s.v(GrossPay));
    V[FICA] = s.step("FICA", ficaWages.asNumber() * 0.0765);
    V[LocalTax] = s.step("Local", s.v(LocalTaxPct) / 100 * s.v(GrossPay));

    // Allowances above ten deduct like the others: the withholding method has no upper limit.
    // A negative count deducts nothing.
    const double allowances = std::trunc(V[Allowances]);
    if (allowances >= 0)
        V[FederalTaxableWage] = s.step(
                [&] {
                    return "Taxable wage, " + integerText(allowances)
                            + (allowances == 1 ? " allowance" : " allowances");
                },
                s.v(FederalTaxableWage) - s.perPeriod(s.number(allowances) * 49.04));
    else
        s.step("Taxable wage, a negative allowance count deducts nothing", s.v(FederalTaxableWage));

    const double status = std::trunc(V[FilingStatus]);
    if (status == 1)
        withhold(singleBrackets, "single", s);
    else if (status == 2)
        withhold(marriedBrackets, "married", s);
    else
        s.step([&] { return "Income tax, filing status " + integerText(status) + " has no table"; },
               s.v(IncomeTax));
    s.step("Income", s.v(IncomeTax));

    V[NetPay] = s.step("Net Pay",
                       s.v(GrossPay) - s.v(StateTax) - s.v(LocalTax) - s.v(FICA) - s.v(IncomeTax)
                               - s.v(NonTaxableDeduction)
                               - s.v(NonTaxableDeductionPct) / 100 * s.v(GrossPay)
                               - s.v(TaxableDeduction));

    // A zero wage clears nothing more: every line stays as computed. Amounts near the range
    // of a double can overflow; no value ever becomes infinite or NaN.
    for (int i = 0; i < PayVariableCount; ++i) {
        if (std::isfinite(V[i]))
            continue;
        V[i] = 0.0;
        if (trace && i >= StateTax && i <= NetPay)
            trace->recordCleared(PayResultLabels[i - StateTax]);
    }
    return 0;
}

void SumPayFiles(const std::vector<std::string> &names, Asker &ask, const PayFileOutcome &outcome)
{
    TGross = TIncomeTax = TFICA = TMED = TStateTax = TLocalTax = 0.0;
    for (const std::string &name : names) {
        const int result = ReadPayFile(name.c_str(), ask);
        if (result == PayFileRead) {
            const double W = ficaWage();
            TStateTax += V[StateTax];
            TIncomeTax += V[IncomeTax];
            TFICA += W * 0.062;
            TMED += W * 0.0145;
            TLocalTax += V[LocalTax];
            TGross += W;
        }
        if (outcome)
            outcome(name, result);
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
