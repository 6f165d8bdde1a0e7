#include "core/calc/calc.h"

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/calc/explain.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"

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

template <std::size_t N>
void withhold(const Bracket (&brackets)[N], const char *table, const Steps &s)
{
    const Figure W = s.v(26);
    for (std::size_t k = N; k-- > 0;) {
        // The brackets are searched from the top: W lies in bracket k when it is over its
        // lower bound and (as the bracket above did not take it) not over the next bound.
        const Bracket &b = brackets[k];
        if (W.value() > b.over * PPM) {
            V[17] = s.step(
                    [&] {
                        return std::string("Income tax, ") + table + ", " + b.percent
                                + " % bracket over " + NumberText(b.over);
                    },
                    s.perPeriod(s.number(b.base)) + (W - s.perPeriod(s.number(b.over))) * b.rate);
            return;
        }
    }
    V[17] = s.step(
            [&] {
                return std::string("Income tax, ") + table + ", nothing up to "
                        + NumberText(brackets[0].over);
            },
            s.number(0.0));
}

// The paycheck's gross pay less both non-taxable deductions.
double ficaWage()
{
    return V[24] - V[8] - V[24] * V[9] / 100;
}

void putBox(char *box, const std::string &text)
{
    std::memset(box, 0, 12);
    std::memcpy(box, text.data(), text.size() < 11 ? text.size() : 11);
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
    const Figure wage = s.v(4);

    if (V[13] < 1 || V[13] > 3)
        V[13] = 1;
    V[13] = std::trunc(V[13]);
    PPM = V[13] == 1 ? 1.0 : V[13] == 2 ? 2.0 : 2.1666;
    s.step([] { return "Weeks in the pay period, code " + integerText(V[13]); }, s.number(PPM));

    if (V[6] == 0)
        V[6] = 1;

    for (int i = 14; i <= 25; ++i)
        if (i != 23)
            V[i] = 0.0;

    V[20] = s.step("Holiday Pay",
                   V[2] != 0 ? (s.v(2) - s.v(28)) * wage + s.v(28) * wage * 2.5 : s.v(20));
    V[18] = s.step("Straight Pay", wage * s.v(0));
    V[19] = s.step("Overtime Pay",
                   V[1] != 0 ? (s.v(1) - s.v(27)) * wage * 1.5 + s.v(27) * wage * 2.0 : s.v(19));
    V[21] = s.step("Sick/Vaction Pay", s.v(3) * wage);
    V[22] = s.step("Shift Pay", (s.v(18) + s.v(19) + s.v(20)) * s.v(5) / 100);
    s.step("Other Pay", s.v(23));
    V[24] = s.step("Gross Pay", s.v(18) + s.v(19) + s.v(20) + s.v(21) + s.v(22) + s.v(23));
    // The paycheck's gross pay less both non-taxable deductions: the FICA wage, and the
    // taxable wage before allowances.
    const Figure ficaWages = s.v(24) - s.v(8) - s.v(24) * s.v(9) / 100;
    V[26] = s.step("FICA wage, gross pay less non-taxable deductions", ficaWages);
    V[14] = s.step("State", s.v(10) / 100 * s.v(24));
    V[16] = s.step("FICA", ficaWages.asNumber() * 0.0765);
    V[15] = s.step("Local", s.v(11) / 100 * s.v(24));

    // Allowances above ten deduct like the others: the withholding method has no upper limit.
    // A negative count deducts nothing.
    const double allowances = std::trunc(V[7]);
    if (allowances >= 0)
        V[26] = s.step(
                [&] {
                    return "Taxable wage, " + integerText(allowances)
                            + (allowances == 1 ? " allowance" : " allowances");
                },
                s.v(26) - s.perPeriod(s.number(allowances) * 49.04));
    else
        s.step("Taxable wage, a negative allowance count deducts nothing", s.v(26));

    const double status = std::trunc(V[6]);
    if (status == 1)
        withhold(singleBrackets, "single", s);
    else if (status == 2)
        withhold(marriedBrackets, "married", s);
    else
        s.step([&] { return "Income tax, filing status " + integerText(status) + " has no table"; },
               s.v(17));
    s.step("Income", s.v(17));

    V[25] = s.step("Net Pay",
                   s.v(24) - s.v(14) - s.v(15) - s.v(16) - s.v(17) - s.v(8) - s.v(9) / 100 * s.v(24)
                           - s.v(12));

    // A zero wage clears nothing more: every line stays as computed. Amounts near the range
    // of a double can overflow; no value ever becomes infinite or NaN.
    for (int i = 0; i < 29; ++i) {
        if (std::isfinite(V[i]))
            continue;
        V[i] = 0.0;
        if (trace && i >= 14 && i <= 25)
            trace->recordCleared(PayResultLabels[i - 14]);
    }
    return 0;
}

void SumPayFiles(const std::vector<std::string> &names, Asker &ask, const PayFileOutcome &outcome)
{
    TGross = TIncomeTax = TFICA = TMED = TStateTax = TLocalTax = 0.0;
    for (const std::string &name : names) {
        const int result = ReadPayFile(name.c_str(), ask);
        if (result == 1) {
            const double W = ficaWage();
            TStateTax += V[14];
            TIncomeTax += V[17];
            TFICA += W * 0.062;
            TMED += W * 0.0145;
            TLocalTax += V[15];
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
        names.emplace_back(entry, strnlen(entry, sizeof entry));
    }
    SumPayFiles(names, ask, outcome);
}

void WriteW2Totals()
{
    TTransferBuffer3 &w2 = TW2TransferBuffer;
    putBox(w2.Fed_Tax, W2BoxText(TIncomeTax));
    const std::string wages = W2BoxText(TGross);
    putBox(w2.Fed_Wage, wages);
    // The social security boxes stop at the 1996 wage base; medicare has no limit.
    putBox(w2.SS_Wage, W2BoxText(std::fmin(std::fabs(TGross), SocialSecurityWageBase)));
    putBox(w2.Med_Wage, wages);
    putBox(w2.State_Wages, wages);
    putBox(w2.Local_Wages, wages);
    putBox(w2.SS_Tax, W2BoxText(std::fmin(std::fabs(TFICA), SocialSecurityTaxLimit)));
    putBox(w2.Med_Tax, W2BoxText(TMED));
    putBox(w2.State_Tax, W2BoxText(TStateTax));
    putBox(w2.Local_Tax, W2BoxText(TLocalTax));
}
