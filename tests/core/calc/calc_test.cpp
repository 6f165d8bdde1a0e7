/*
 * Checks the paycheck calculation and the W-2 totals against figures worked by hand. A test puts
 * the inputs in V[0] to V[13], and prompted values in V[23], V[27] and V[28]; Calc() then leaves
 * the taxes, pays, gross and net in V[14] to V[25], the taxable wage in V[26] and the period's
 * length in weeks in PPM. For the totals, pay files are first computed and saved, then named in
 * FLDB; CalcW2() reads and sums them, and WriteW2Totals() turns the sums into the texts of the W-2
 * boxes. All of this state is global, so the order of these calls matters.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "tests/core/support.h"

namespace {

// The 14 inputs in worksheet order: straight, overtime, holiday and vacation hours, wage,
// shift %, filing status, allowances, non-taxable $ and %, state %, local %, taxable $,
// pay period.
void setInputs(std::initializer_list<double> inputs)
{
    // Copies only as many values as are given, so V[14] and up keep what they held and the
    // prompted values are set separately.
    std::copy(inputs.begin(), inputs.end(), V);
}

class CalcTest : public CoreTest
{
};

// Gross is 40 x 10 + 5 x 15 = 475. FICA takes 7.65 % of it, state 3 % and local 1 %. One allowance
// of 49.04 leaves 425.96 taxable, and the income tax is 15 % of the part over 50, or 56.394.
TEST_F(CalcTest, WorkedExampleGivesTheWorkedFigures)
{
    setInputs({ 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 });
    EXPECT_EQ(Calc(), 0);
    EXPECT_EQ(PPM, 1.0);
    EXPECT_NEAR(V[18], 400.0, 1e-9);
    EXPECT_NEAR(V[19], 75.0, 1e-9);
    EXPECT_NEAR(V[24], 475.0, 1e-9);
    EXPECT_NEAR(V[16], 36.3375, 1e-9);
    EXPECT_NEAR(V[14], 14.25, 1e-9);
    EXPECT_NEAR(V[15], 4.75, 1e-9);
    EXPECT_NEAR(V[26], 425.96, 1e-9);
    EXPECT_NEAR(V[17], 56.394, 1e-9);
    EXPECT_NEAR(V[25], 363.2685, 1e-9);
    // The worksheet text cuts the amount after two decimals: 363.2685 shows as 363.26, where
    // rounding would give 363.27.
    EXPECT_EQ(WorksheetText(V[25]), "363.26");
}

TEST_F(CalcTest, PromptedValuesPayDoubleTimeAndHolidayWorked)
{
    setInputs({ 40, 5, 8, 4, 10, 10, 2, 0, 0, 0, 0, 0, 0, 1 });
    V[23] = 12.45; // other pay
    V[27] = 2; // double-time hours
    V[28] = 3; // holiday hours worked
    Calc();
    EXPECT_NEAR(V[19], 85.0, 1e-9); // 3 x 15 + 2 x 20
    EXPECT_NEAR(V[20], 125.0, 1e-9); // 5 x 10 + 3 x 25
    EXPECT_NEAR(V[21], 40.0, 1e-9); // sick/vacation earns no differential
    EXPECT_NEAR(V[22], 61.0, 1e-9); // 10 % of 400 + 85 + 125
    // 400 straight + 85 overtime + 125 holiday + 40 sick/vacation + 61 shift + 12.45 other pay.
    EXPECT_NEAR(V[24], 723.45, 1e-9);
    EXPECT_EQ(V[23], 12.45);
}

// Double-time hours count only with overtime hours, and holiday hours worked only with holiday
// hours. Both are 0 here, so the 7 and the 9 earn nothing, yet they stay in V.
TEST_F(CalcTest, SkippedPromptsCountForNothing)
{
    setInputs({ 40, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 0, 1 });
    V[27] = 7;
    V[28] = 9;
    Calc();
    EXPECT_EQ(V[19], 0.0);
    EXPECT_EQ(V[20], 0.0);
    EXPECT_EQ(V[27], 7);
    EXPECT_EQ(V[28], 9);
}

TEST_F(CalcTest, DoubleTimeMayExceedTheOvertimeHours)
{
    setInputs({ 0, 2, 8, 0, 10, 0, 1, 0, 0, 0, 0, 0, 0, 1 });
    V[27] = 5;
    V[28] = 8;
    Calc();
    // The time-and-a-half part goes negative and is not held at zero: (2 - 5) x 15 + 5 x 20 = 55.
    EXPECT_NEAR(V[19], 55.0, 1e-9);
    EXPECT_NEAR(V[20], 200.0, 1e-9);
}

TEST_F(CalcTest, AllZeroWithCodesZeroGivesWeeklySingleAndZeroResults)
{
    for (int i = 14; i < 29; ++i)
        V[i] = 3; // earlier results are cleared, other pay and the prompts stay
    // Other pay is part of the gross, so the 3 has to go for the results to be zero. V[27] and
    // V[28] may keep theirs, as there are no overtime or holiday hours.
    V[23] = 0;
    Calc();
    EXPECT_EQ(PPM, 1.0);
    // Calc() writes the codes it used back into the inputs: a 0 for filing status or pay period
    // becomes 1.
    EXPECT_EQ(V[6], 1);
    EXPECT_EQ(V[13], 1);
    for (int i = 14; i <= 25; ++i)
        EXPECT_EQ(V[i], 0.0) << i;
}

// A fraction is cut, so 2.9999 counts as 2, but a code over 3 is out of range before any cutting:
// 3.5 becomes 1, not 3. Whatever is out of range is paid as weekly.
TEST_F(CalcTest, PayPeriodCodes)
{
    struct
    {
        double code;
        double period;
        double ppm;
    } cases[] = { { 1, 1, 1.0 },   { 2, 2, 2.0 },     { 3, 3, 2.1666 }, { 2.5, 2, 2.0 },
                  { 3.5, 1, 1.0 }, { 0.5, 1, 1.0 },   { 0, 1, 1.0 },    { -2, 1, 1.0 },
                  { 5, 1, 1.0 },   { 2.9999, 2, 2.0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        setInputs({ 0, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 0, c.code });
        Calc();
        EXPECT_EQ(V[13], c.period);
        EXPECT_EQ(PPM, c.ppm);
    }
}

// Only an exact 0 is replaced by 1. Other codes stay in V[6] as typed and are cut just to choose
// the table: 1.7 uses the single one, 65.85 + (800 - 489) x 0.28 = 152.93. With 3, -1 or 0.5 there
// is no table and no income tax.
TEST_F(CalcTest, FilingStatusCodes)
{
    // 40 hours at 20: a taxable wage of 800 weekly.
    struct
    {
        double status;
        double shownStatus;
        double tax;
    } cases[] = { { 1, 1, 152.93 },    { 2, 2, 101.4 }, { 0, 1, 152.93 }, { 1.7, 1.7, 152.93 },
                  { 2.2, 2.2, 101.4 }, { 3, 3, 0 },     { -1, -1, 0 },    { 0.5, 0.5, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        setInputs({ 40, 0, 0, 0, 20, 0, c.status, 0, 0, 0, 5, 0, 0, 1 });
        Calc();
        EXPECT_EQ(V[6], c.shownStatus);
        EXPECT_NEAR(V[17], c.tax, 1e-9);
        EXPECT_NEAR(V[14], 40.0, 1e-9); // every other tax is still computed
        EXPECT_NEAR(V[16], 61.2, 1e-9);
    }
}

// Allowances above ten deduct like the others: 49.04 each, times the period's length.
TEST_F(CalcTest, AllowancesDeductTheirCountTimesThePeriod)
{
    // The count is cut to a whole number, so 2.9 deducts 2 x 49.04 = 98.08, and a negative count
    // deducts nothing. Period 3 multiplies by 2.1666: 49.04 x 2.1666 = 106.250064.
    struct
    {
        double allowances;
        double period;
        double deducted;
    } cases[] = { { 0, 1, 0 },       { 1, 1, 49.04 },   { 10, 1, 490.40 },    { 11, 1, 539.44 },
                  { 25, 1, 1226.0 }, { 10, 2, 980.80 }, { 1, 3, 106.250064 }, { 2.9, 1, 98.08 },
                  { -1, 1, 0 },      { -0.5, 1, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.allowances);
        setInputs({ 100, 0, 0, 0, 30, 0, 1, c.allowances, 0, 0, 0, 0, 0, c.period });
        Calc();
        EXPECT_NEAR(V[26], 3000.0 - c.deducted, 1e-9);
    }
}

TEST_F(CalcTest, DeductionsLowerTaxableAndFicaWagesAndNetPay)
{
    // Filing status 3 has no tax table, which keeps income tax out of the net pay. The 10 % of 500
    // that is not taxable lowers the FICA wage to 450.
    setInputs({ 50, 0, 0, 0, 10, 0, 3, 0, 0, 10, 0, 0, 0, 1 });
    Calc();
    EXPECT_NEAR(V[26], 450.0, 1e-9);
    EXPECT_NEAR(V[16], 450.0 * 0.0765, 1e-9);
    EXPECT_NEAR(V[25], 500.0 - 34.425 - 50.0, 1e-9);

    setInputs({ 50, 0, 0, 0, 10, 0, 3, 0, 25, 0, 0, 0, 40, 1 });
    Calc();
    EXPECT_NEAR(V[26], 475.0, 1e-9);
    EXPECT_NEAR(V[25], 500.0 - 475.0 * 0.0765 - 25 - 40, 1e-9); // taxable deduction: net only
}

TEST_F(CalcTest, DeductionsAboveGrossGiveANegativeFicaButNoNegativeIncomeTax)
{
    setInputs({ 10, 0, 0, 0, 10, 0, 1, 0, 300, 0, 0, 0, 0, 1 });
    Calc();
    // The FICA wage is 100 - 300 = -200 and is not held at zero, so the negative FICA of -15.30
    // adds to the net pay. The income tax stops at 0.
    EXPECT_NEAR(V[16], -200.0 * 0.0765, 1e-9);
    EXPECT_EQ(V[17], 0.0);
    EXPECT_NEAR(V[25], 100.0 + 15.3 - 300.0, 1e-9);
}

TEST_F(CalcTest, StateAndLocalTaxAreShareOfGrossNotOfTaxableWage)
{
    // The deduction and three allowances bring the taxable wage down to 252.88, but both
    // percentages still apply to the gross of 500.
    setInputs({ 50, 0, 0, 0, 10, 0, 1, 3, 100, 0, 4, 2, 0, 1 });
    Calc();
    EXPECT_NEAR(V[14], 20.0, 1e-9);
    EXPECT_NEAR(V[15], 10.0, 1e-9);
}

// A zero wage clears nothing more: the pay period and every computed line stay.
TEST_F(CalcTest, ZeroWageClearsNothingMore)
{
    setInputs({ 40, 0, 0, 0, 0, 0, 1, 0, 0, 0, 10, 0, 5, 2 });
    V[23] = 100;
    Calc();
    EXPECT_EQ(V[13], 2);
    EXPECT_EQ(V[23], 100);
    EXPECT_NEAR(V[24], 100.0, 1e-9);
    EXPECT_NEAR(V[14], 10.0, 1e-9);
    // No income tax appears here: the taxable wage of 100 is just the first bound of a two-week
    // period, 50 x 2.
    EXPECT_NEAR(V[25], 100.0 - 10.0 - 7.65 - 5.0, 1e-9);
}

// No value ever becomes infinite or NaN, however large the inputs.
TEST_F(CalcTest, OverflowingAmountsBecomeZero)
{
    setInputs({ 1e200, 1e200, 0, 0, 1e200, 0, 1, 0, 0, 0, 3, 0, 0, 1 });
    // Makes the overtime formula subtract one infinity from another, which gives NaN, while the
    // straight pay overflows to plain infinity. Both kinds must end as 0, and the inputs stay as
    // typed.
    V[27] = -1e200;
    Calc();
    for (int i = 0; i < 29; ++i)
        EXPECT_TRUE(std::isfinite(V[i])) << i;
    EXPECT_EQ(V[18], 0.0);
    EXPECT_EQ(V[0], 1e200);
}

// One direct call of a tax table: status 1 takes the single table and any other value the married
// one, while taxable and ppm go into V[26] and PPM, which Calc() would otherwise have set.
struct TaxCase
{
    const char *name;
    int status;
    double ppm;
    double taxable;
    double tax;
};

TEST_F(CalcTest, WithholdingExamples)
{
    const TaxCase cases[] = {
        { "single at 489", 1, 1.0, 489.0, 65.85 },
        { "single at the first bound", 1, 1.0, 50.0, 0.0 },
        { "single just above it", 1, 1.0, 50.01, 0.0015 },
        { "single biweekly 978", 1, 2.0, 978.0, 131.70 },
        { "zero", 1, 1.0, 0.0, 0.0 },
        { "negative", 2, 1.0, -100.0, 0.0 },
        { "single top bracket", 1, 1.0, 6100.0, 2011.89 },
        { "married top bracket", 2, 1.0, 6152.0, 1923.74 },
        { "married semimonthly", 2, 2.1666, 1000.0, 0.15 * (1000.0 - 124 * 2.1666) },
    };
    for (const TaxCase &c : cases) {
        SCOPED_TRACE(c.name);
        V[26] = c.taxable;
        // Cleared so that the tax of the row before cannot pass for the result of this one.
        V[17] = 0;
        PPM = c.ppm;
        if (c.status == 1)
            SingleTaxes();
        else
            MarriedTaxes();
        EXPECT_NEAR(V[17], c.tax, 1e-9);
    }
}

// At each bound (times the period's length) the tax is the next bracket's base, and the
// bracket below holds the bound itself: the slope below is the lower rate, above the higher.
TEST_F(CalcTest, EveryBracketEdgeOfBothTablesAndAllPeriods)
{
    struct Edge
    {
        double bound;
        double base;
        double rateBelow;
        double rateAbove;
    };
    // Each base is the tax already due at its bound, so the tax has no jump there: 65.85 + (1033 -
    // 489) x 0.28 = 218.17. A changed bound or rate moves every base after it.
    const Edge single[] = { { 50, 0, 0, 0.15 },
                            { 489, 65.85, 0.15, 0.28 },
                            { 1033, 218.17, 0.28, 0.31 },
                            { 2361, 629.85, 0.31, 0.36 },
                            { 5100, 1615.89, 0.36, 0.396 } };
    const Edge married[] = { { 124, 0, 0, 0.15 },
                             { 851, 109.05, 0.15, 0.28 },
                             { 1725, 353.77, 0.28, 0.31 },
                             { 2920, 724.22, 0.31, 0.36 },
                             { 5152, 1527.74, 0.36, 0.396 } };
    for (double ppm : { 1.0, 2.0, 2.1666 }) {
        for (int status : { 1, 2 }) {
            for (const Edge &e : status == 1 ? single : married) {
                SCOPED_TRACE(testing::Message()
                             << "status " << status << " ppm " << ppm << " bound " << e.bound);
                auto tax = [&](double w) {
                    V[26] = w;
                    V[17] = 0;
                    PPM = ppm;
                    if (status == 1)
                        SingleTaxes();
                    else
                        MarriedTaxes();
                    return V[17];
                };
                // Bounds and bases both grow with the period: over two weeks 489 becomes 978 and
                // 65.85 becomes 131.70. A step of 0.5 to either side stays within the neighbouring
                // brackets, so each difference shows a single rate.
                const double at = e.bound * ppm;
                EXPECT_NEAR(tax(at), e.base * ppm, 1e-6);
                EXPECT_NEAR(tax(at) - tax(at - 0.5), 0.5 * e.rateBelow, 1e-6);
                EXPECT_NEAR(tax(at + 0.5) - tax(at), 0.5 * e.rateAbove, 1e-6);
            }
        }
    }
}

// Two pay files of 500.00 and 300.00 gross, no deductions.
class W2TotalsTest : public CoreTest
{
protected:
    // Computes a weekly paycheck, single with one allowance, 2 % state and 1 % local tax, and
    // saves it under name. It resets the globals first and leaves this paycheck in them, so
    // callers reset again before they sum.
    std::string payFile(const std::string &name, double hours, double wage)
    {
        ResetGlobals();
        setInputs({ hours, 0, 0, 0, wage, 0, 1, 1, 0, 0, 2, 1, 0, 1 });
        Calc();
        const std::string path = dir.path(name);
        EXPECT_EQ(File(1, path.c_str(), 1, ask), 1);
        return path;
    }
    static void list(std::initializer_list<std::string> names)
    {
        // An empty entry ends the list, so the old names must be wiped and not just overwritten.
        std::memset(&FLDB, 0, sizeof FLDB);
        int k = 0;
        for (const std::string &n : names)
            std::strncpy(FLDB.FileList[k++], n.c_str(), 80);
    }
    // strnlen stops at the box's 12 bytes, so a text that fills the box without a terminator is
    // still read correctly.
    static std::string box(const char (&b)[12]) { return std::string(b, strnlen(b, 12)); }
};

TEST_F(W2TotalsTest, TwoPayFilesSumTheirWagesAndTaxes)
{
    const std::string a = payFile("a.PT7", 50, 10);
    const std::string b = payFile("b.PT7", 30, 10);
    ResetGlobals();
    list({ a, b });
    CalcW2(ask);
    WriteW2Totals();
    EXPECT_NEAR(TGross, 800.0, 1e-9);
    // The taxable wages are 450.96 and 250.96, and 15 % of each over 50 gives 60.144 and 30.144.
    // The sum of 90.288 is cut to 90.28 in its box.
    EXPECT_NEAR(TIncomeTax, 60.144 + 30.144, 1e-9);
    EXPECT_NEAR(TStateTax, 16.0, 1e-9);
    EXPECT_NEAR(TLocalTax, 8.0, 1e-9);
    for (const char *b2 :
         { TW2TransferBuffer.Fed_Wage, TW2TransferBuffer.SS_Wage, TW2TransferBuffer.Med_Wage,
           TW2TransferBuffer.State_Wages, TW2TransferBuffer.Local_Wages })
        EXPECT_STREQ(b2, "800.00");
    EXPECT_EQ(box(TW2TransferBuffer.Fed_Tax), "90.28");
    EXPECT_EQ(box(TW2TransferBuffer.SS_Tax), "49.60");
    EXPECT_EQ(box(TW2TransferBuffer.Med_Tax), "11.60");
    EXPECT_EQ(box(TW2TransferBuffer.State_Tax), "16.00");
    EXPECT_EQ(box(TW2TransferBuffer.Local_Tax), "8.00");
    EXPECT_TRUE(ask.shown.empty());
    // The last file read stays in V; nothing was recomputed.
    EXPECT_NEAR(V[24], 300.0, 1e-9);
}

TEST_F(W2TotalsTest, SocialSecurityBoxesStopAtTheWageBase)
{
    const std::string big = payFile("big.PT7", 40, 2000);
    ResetGlobals();
    list({ big });
    CalcW2(ask);
    WriteW2Totals();
    EXPECT_EQ(box(TW2TransferBuffer.Fed_Wage), "80000.00");
    // The wage box stops at 62700 and the tax box at 6.2 % of that, 3887.40. Medicare has no such
    // limit: 1.45 % of 80000 is 1160.
    EXPECT_EQ(box(TW2TransferBuffer.SS_Wage), "62700.00");
    EXPECT_EQ(box(TW2TransferBuffer.SS_Tax), "3887.40");
    EXPECT_EQ(box(TW2TransferBuffer.Med_Wage), "80000.00");
    EXPECT_EQ(box(TW2TransferBuffer.Med_Tax), "1160.00");
    EXPECT_EQ(box(TW2TransferBuffer.Fed_Tax), "31256.87");
    EXPECT_NEAR(TFICA, 4960.0, 1e-9); // the total itself is not capped

    // Just below the base nothing is cut.
    TGross = 62699.99;
    TFICA = 3887.39;
    // WriteW2Totals() works from the totals alone, so they can be set by hand without summing a
    // list again.
    WriteW2Totals();
    EXPECT_EQ(box(TW2TransferBuffer.SS_Wage), "62699.99");
    EXPECT_EQ(box(TW2TransferBuffer.SS_Tax), "3887.39");
}

TEST_F(W2TotalsTest, NonPayFilesAreSkippedAndReported)
{
    const std::string a = payFile("a.PT7", 50, 10);
    const std::string w2 = dir.write("w.PT7", "tolvanew2 " + std::string(450, 'X'));
    // The W-2 file's own list of files, beside it under the same name. Loading it during the sum
    // would replace the list that CalcW2() is going through.
    dir.write("w.pfl", "other.PT7 ");
    const std::string junk = dir.write("junk.txt", "hello");
    ResetGlobals();
    list({ w2, dir.path("missing.PT7"), junk, a });
    std::memcpy(TW2TransferBuffer.Emp_Name, "KEEP", 5);
    const FileListData before = FLDB;
    std::vector<std::pair<std::string, int>> outcomes;
    // The callback gets one result for each listed file in list order: 1 for a pay file that was
    // added, 2 for a W-2 file, 0 for one that could not be used.
    CalcW2(ask, [&](const std::string &name, int result) { outcomes.emplace_back(name, result); });

    // A W-2 file in the list leaves the record and the list being summed untouched.
    EXPECT_STREQ(TW2TransferBuffer.Emp_Name, "KEEP");
    EXPECT_EQ(std::memcmp(&FLDB, &before, sizeof FLDB), 0);
    EXPECT_EQ(ask.shown,
              (std::vector<std::string> { "Error opening file, retry ?",
                                          "This is not a Tolvane file !" }));
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0].second, 2);
    EXPECT_EQ(outcomes[1].second, 0);
    EXPECT_EQ(outcomes[2].second, 0);
    EXPECT_EQ(outcomes[3].second, 1);
    EXPECT_NEAR(TGross, 500.0, 1e-9);
}

TEST_F(W2TotalsTest, AnEmptyListGivesZeroBoxes)
{
    TGross = TFICA = 55; // the totals start again from zero
    const std::string a = payFile("a.PT7", 50, 10);
    ResetGlobals();
    // Leaves the first entry empty, which ends the list before the file placed in the second.
    list({});
    std::strncpy(FLDB.FileList[1], a.c_str(), 80); // behind the end: not part of the list
    CalcW2(ask);
    WriteW2Totals();
    EXPECT_EQ(TGross, 0.0);
    const TTransferBuffer3 &w = TW2TransferBuffer;
    for (const char *b : { w.Fed_Wage, w.Fed_Tax, w.SS_Wage, w.SS_Tax, w.Med_Wage, w.Med_Tax,
                           w.State_Wages, w.State_Tax, w.Local_Wages, w.Local_Tax })
        EXPECT_STREQ(b, "0.00");
    EXPECT_STREQ(TW2TransferBuffer.Emp_Name, "");
}

TEST_F(W2TotalsTest, AFullListOfOneHundredIsSummed)
{
    const std::string a = payFile("a.PT7", 1, 10);
    ResetGlobals();
    // All hundred entries are filled, so no empty one marks the end and the sum has to stop at the
    // size of the list. The gross is 100 x 10.00.
    for (auto &entry : FLDB.FileList)
        std::strncpy(entry, "a.PT7", 80);
    const std::string old = std::filesystem::current_path();
    // The entries hold a bare name, which is found only from the file's folder. The old directory
    // is put back because it belongs to the whole process.
    std::filesystem::current_path(dir.root());
    CalcW2(ask);
    std::filesystem::current_path(old);
    EXPECT_NEAR(TGross, 1000.0, 1e-9);
}

} // namespace
