#include "core/calc/calc.h"

#include <cmath>
#include <cstring>

#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"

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
    const double W = V[26];
    for (std::size_t k = N; k-- > 0;) {
        // The brackets are searched from the top: W lies in bracket k when it is over its
        // lower bound and (as the bracket above did not take it) not over the next bound.
        if (W > brackets[k].over * PPM) {
            V[17] = brackets[k].base * PPM + brackets[k].rate * (W - brackets[k].over * PPM);
            return;
        }
    }
    V[17] = 0.0;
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
    const double wage = V[4];

    if (V[13] < 1 || V[13] > 3)
        V[13] = 1;
    V[13] = std::trunc(V[13]);
    PPM = V[13] == 1 ? 1.0 : V[13] == 2 ? 2.0 : 2.1666;

    if (V[6] == 0)
        V[6] = 1;

    for (int i = 14; i <= 25; ++i)
        if (i != 23)
            V[i] = 0.0;

    if (V[2] != 0)
        V[20] = (V[2] - V[28]) * wage + V[28] * wage * 2.5;
    V[18] = wage * V[0];
    if (V[1] != 0)
        V[19] = (V[1] - V[27]) * wage * 1.5 + V[27] * wage * 2.0;
    V[21] = V[3] * wage;
    V[22] = (V[18] + V[19] + V[20]) * V[5] / 100;
    V[24] = V[18] + V[19] + V[20] + V[21] + V[22] + V[23];
    V[26] = ficaWage();
    V[14] = V[10] / 100 * V[24];
    V[16] = ficaWage() * 0.0765;
    V[15] = V[11] / 100 * V[24];

    // Allowances above ten deduct like the others: the withholding method has no upper limit.
    // A negative count deducts nothing.
    const double allowances = std::trunc(V[7]);
    if (allowances >= 0)
        V[26] = V[26] - (allowances * 49.04) * PPM;

    const double status = std::trunc(V[6]);
    if (status == 1)
        SingleTaxes();
    else if (status == 2)
        MarriedTaxes();

    V[25] = V[24] - V[14] - V[15] - V[16] - V[17] - V[8] - V[9] / 100 * V[24] - V[12];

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
        if (result != 1)
            continue;
        const double W = ficaWage();
        TStateTax += V[14];
        TIncomeTax += V[17];
        TFICA += W * 0.062;
        TMED += W * 0.0145;
        TLocalTax += V[15];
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
