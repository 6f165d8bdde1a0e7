/*
 * Checks the explanation that Calc() writes into a CalcTrace, where each line has the form label =
 * expression = value. Fixed paychecks are compared with exact lines, one for each rule or branch
 * of interest. Random ones are run with and without a trace, and each line is parsed and worked
 * out again from its own numbers, so the text cannot drift from the calculation. The inputs and
 * results travel through the global V, which is filled before every run.
 */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/calc/calc.h"
#include "core/calc/explain.h"
#include "core/include/global.h"
#include "tests/core/calc/expression.h"
#include "tests/core/support.h"

namespace {

class ExplainTest : public CoreTest
{
protected:
    // Calc of the inputs (and V[23], V[27], V[28]) with its steps noted.
    std::string explain(std::initializer_list<double> inputs)
    {
        // Only the values given are copied; with the 14 inputs alone, the prompted values keep
        // what V already holds.
        std::copy(inputs.begin(), inputs.end(), V);
        CalcTrace trace;
        Calc(&trace);
        return trace.text();
    }
};

// The whole text is compared, so the order of the steps counts too: holiday pay comes before
// straight pay, and net pay is last. Numbers inside an expression keep all their decimals, as in
// 36.3375, while the value at the end has six.
TEST_F(ExplainTest, WorkedExampleShowsEveryStepWithItsNumbers)
{
    EXPECT_EQ(explain({ 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 }),
              "Weeks in the pay period, code 1 = 1.00 = 1.000000\n"
              "Holiday Pay = 0.00 = 0.000000\n"
              "Straight Pay = 10.00 * 40.00 = 400.000000\n"
              "Overtime Pay = (5.00 - 0.00) * 10.00 * 1.50 + 0.00 * 10.00 * 2.00 = 75.000000\n"
              "Sick/Vaction Pay = 0.00 * 10.00 = 0.000000\n"
              "Shift Pay = (400.00 + 75.00 + 0.00) * 0.00 / 100.00 = 0.000000\n"
              "Other Pay = 0.00 = 0.000000\n"
              "Gross Pay = 400.00 + 75.00 + 0.00 + 0.00 + 0.00 + 0.00 = 475.000000\n"
              "FICA wage, gross pay less non-taxable deductions = 475.00 - 0.00 - 475.00 * 0.00 "
              "/ 100.00 = 475.000000\n"
              "State = 3.00 / 100.00 * 475.00 = 14.250000\n"
              "FICA = 475.00 * 0.0765 = 36.337500\n"
              "Local = 1.00 / 100.00 * 475.00 = 4.750000\n"
              "Taxable wage, 1 allowance = 475.00 - 1.00 * 49.04 = 425.960000\n"
              "Income tax, single, 15 % bracket over 50.00 = 0.00 + (425.96 - 50.00) * 0.15 = "
              "56.394000\n"
              "Income = 56.394 = 56.394000\n"
              "Net Pay = 475.00 - 14.25 - 4.75 - 36.3375 - 56.394 - 0.00 - 0.00 / 100.00 * 475.00 "
              "- 0.00 = 363.268500\n");
}

// One paycheck and a line its explanation must contain. The inputs go to V[0] to V[13], and
// otherPay, doubleTime and holidayWorked to V[23], V[27] and V[28].
struct StepCase
{
    const char *name;
    std::vector<double> inputs;
    double otherPay, doubleTime, holidayWorked;
    const char *line; // one line the explanation must hold
};

// Each row shows a branch of the rules named in its label, with the numbers it used.
const StepCase stepCases[] = {
    { "the 28 % bracket of the single table",
      { 40, 0, 0, 0, 15.3085, 0, 1, 0, 0, 0, 0, 0, 0, 1 },
      0,
      0,
      0,
      "Income tax, single, 28 % bracket over 489.00 = 65.85 + (612.34 - 489.00) * 0.28 "
      "= 100.385200" },
    { "a biweekly married paycheck scales every bound and base",
      { 80, 0, 0, 0, 25, 0, 2, 2, 0, 0, 0, 0, 0, 2 },
      0,
      0,
      0,
      "Income tax, married, 28 % bracket over 851.00 = 109.05 * 2.00 + (1803.84 - 851.00 * 2.00) "
      "* 0.28 = 246.615200" },
    { "half a month deducts each allowance times 2.1666",
      { 10, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0, 3 },
      0,
      0,
      0,
      "Taxable wage, 1 allowance = 100.00 - 1.00 * 49.04 * 2.1666 = -6.250064" },
    { "nothing withheld up to the first bound",
      { 10, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0, 3 },
      0,
      0,
      0,
      "Income tax, single, nothing up to 50.00 = 0.00 = 0.000000" },
    { "a filing status without a table",
      { 40, 0, 0, 0, 10, 0, 3, 0, 0, 0, 0, 0, 0, 1 },
      0,
      0,
      0,
      "Income tax, filing status 3 has no table = 0.00 = 0.000000" },
    { "a negative allowance count",
      { 40, 0, 0, 0, 10, 0, 1, -2, 0, 0, 0, 0, 0, 1 },
      0,
      0,
      0,
      "Taxable wage, a negative allowance count deducts nothing = 400.00 = 400.000000" },
    { "eleven allowances deduct like ten and one",
      { 40, 0, 0, 0, 100, 0, 1, 11, 0, 0, 0, 0, 0, 1 },
      0,
      0,
      0,
      "Taxable wage, 11 allowances = 4000.00 - 11.00 * 49.04 = 3460.560000" },
    { "an out-of-range pay period is weekly",
      { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5 },
      0,
      0,
      0,
      "Weeks in the pay period, code 1 = 1.00 = 1.000000" },
    { "holiday hours worked at two and a half times the wage",
      { 0, 0, 8, 0, 10, 0, 1, 0, 0, 0, 0, 0, 0, 1 },
      0,
      0,
      8,
      "Holiday Pay = (8.00 - 8.00) * 10.00 + 8.00 * 10.00 * 2.50 = 200.000000" },
    { "double-time hours beyond the overtime hours",
      { 0, 2, 0, 0, 10, 0, 1, 0, 0, 0, 0, 0, 0, 1 },
      0,
      5,
      0,
      "Overtime Pay = (2.00 - 5.00) * 10.00 * 1.50 + 5.00 * 10.00 * 2.00 = 55.000000" },
    { "a negative number stands in parentheses",
      { 0, 0, 0, 0, -10, 0, 1, 0, 0, 0, 0, 0, 0, 1 },
      0,
      0,
      0,
      "Straight Pay = (-10.00) * 0.00 = -0.000000" },
    { "the prompted other pay is a result of its own",
      { 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1 },
      12.45,
      0,
      0,
      "Other Pay = 12.45 = 12.450000" },
};

// In the biweekly married row the gross is 2000, and two allowances over two weeks take off
// 196.16, leaving 1803.84. The 28 % bracket starts at 851 x 2 = 1702, so the tax is 218.10 +
// 101.84 x 0.28 = 246.6152.
TEST_F(ExplainTest, NamesTheBranchTakenWithTheNumbersItUsed)
{
    for (const StepCase &c : stepCases) {
        SCOPED_TRACE(c.name);
        // Calc() writes codes and results back into V, so each row starts from cleared globals.
        ResetGlobals();
        std::copy(c.inputs.begin(), c.inputs.end(), V);
        V[23] = c.otherPay;
        V[27] = c.doubleTime;
        V[28] = c.holidayWorked;
        CalcTrace trace;
        Calc(&trace);
        const std::vector<std::string> lines = linesOf(trace.text());
        // The line must match from end to end; a right label with other numbers does not count. On
        // failure the full explanation is printed.
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << trace.text();
    }
}

// Random paychecks of every shape: every line recomputes from its own numbers to the value
// it shows, the twelve result lines carry the results, and explaining changes no bit.
TEST_F(ExplainTest, EveryLineOfRandomPaychecksRecomputesAndTheResultsAreCalcs)
{
    // The fixed seed repeats the same paychecks on each run, so a reported paycheck number can be
    // found again.
    std::mt19937 random(20240614);
    std::uniform_int_distribution<int> shape(0, 5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The largest size of each input. Filing status and pay period reach up to 4 and allowances up
    // to 14, so codes without a table or out of range turn up beside the usual ones.
    const double scale[14] = { 80, 30, 16, 40, 120, 20, 4, 14, 200, 30, 10, 5, 100, 4 };
    for (int n = 0; n < 500; ++n) {
        ResetGlobals();
        double inputs[29] = {};
        for (int i = 0; i < 14; ++i) {
            double x = unit(random) * scale[i];
            switch (shape(random)) {
            case 0:
                x = 0;
                break;
            case 1:
                x = std::round(x);
                break;
            case 2:
                x = std::round(x * 100) / 100;
                break;
            case 3:
                x = -std::round(x * 100) / 100;
                break;
            // Shapes 4 and 5 keep the raw fraction, so about a third of the inputs have far more
            // than two decimals.
            default:
                break;
            }
            inputs[i] = x;
        }
        // Other pay goes up to 500.00 and both kinds of prompted hours up to 8.00, in whole
        // hundredths. The hours may exceed the overtime or holiday hours drawn above.
        inputs[23] = std::round(unit(random) * 50000) / 100;
        inputs[27] = std::round(unit(random) * 800) / 100;
        inputs[28] = std::round(unit(random) * 800) / 100;
        SCOPED_TRACE("paycheck " + std::to_string(n));

        std::copy(std::begin(inputs), std::end(inputs), V);
        Calc();
        double plain[29];
        std::copy(std::begin(V), std::end(V), plain);
        const double plainPPM = PPM;

        // The first run changed V, so all 29 values are put back; otherwise the second run would
        // start from the codes and results of the first.
        std::copy(std::begin(inputs), std::end(inputs), V);
        CalcTrace trace;
        Calc(&trace);
        // Compares bits and not values, so even 0.0 against -0.0 counts as a difference.
        EXPECT_EQ(std::memcmp(plain, V, sizeof plain), 0);
        EXPECT_EQ(PPM, plainPPM);

        int results = 0;
        for (const std::string &line : linesOf(trace.text())) {
            const std::optional<ExplainedStep> step = ExplainedStep::of(line);
            ASSERT_TRUE(step) << line;
            const std::optional<double> value = ExpressionValue::of(step->expression);
            ASSERT_TRUE(value) << line;
            EXPECT_EQ(printed(*value), step->value) << line;
            // Also fails for infinite values: infinity less infinity is NaN, and NaN is not less
            // than 0.005.
            EXPECT_LT(std::fabs(*value - std::strtod(step->value.c_str(), nullptr)), 0.005) << line;
            for (int j = 0; j < 12; ++j) {
                // The labels stand in the order of V[14] to V[25]. Lines for intermediate steps,
                // such as the taxable wage, have other labels and are not counted.
                if (step->label == PayResultLabels[j]) {
                    ++results;
                    EXPECT_EQ(step->value, printed(plain[14 + j])) << line;
                }
            }
        }
        EXPECT_EQ(results, 12);
    }
}

// Past the range of a double a step cannot be worked out: its line says so, and the result
// is set to 0 as Calc sets it, so the result lines still carry the results.
TEST_F(ExplainTest, ResultsBeyondARangeOfADoubleAreExplainedAsCleared)
{
    const std::vector<std::string> lines =
            linesOf(explain({ 1e200, 0, 0, 0, 1e200, 0, 1, 0, 0, 0, 0, 0, 0, 1 }));
    // Guards the index below: straight pay is the third line, after the pay period and holiday
    // pay.
    ASSERT_GE(lines.size(), 3u);
    // rfind with position 0 looks only at the start of the line. The digits are 1e200 written out
    // in full, whose nearest double begins with 99999.
    EXPECT_EQ(lines[2].rfind("Straight Pay, beyond the range of a double = 99999", 0), 0u);
    EXPECT_EQ(lines[2].substr(lines[2].size() - 6), " = inf");
    EXPECT_EQ(lines.back(), "Net Pay = 0.00 = 0.000000");
    for (int j = 0; j < 12; ++j) {
        SCOPED_TRACE(PayResultLabels[j]);
        int found = 0;
        // The line for the overflow has a longer label than the result, so only the line with the
        // cleared value matches and the count stays at one.
        for (const std::string &line : lines)
            if (ExplainedStep::of(line)->label == PayResultLabels[j]) {
                ++found;
                EXPECT_EQ(ExplainedStep::of(line)->value, printed(V[14 + j]));
            }
        EXPECT_EQ(found, 1);
    }
}

struct NumberCase
{
    double value;
    const char *text;
};

TEST(ExplainNumberText, IsTheShortestFixedTextWithTwoDecimals)
{
    // A number gets as many decimals as it takes to read back the same double, with at least two:
    // 489 becomes 489.00, while 0.1 + 0.2 needs seventeen. There is no exponent even for 1e-7.
    // Parentheses go by the sign, negative zero included, so a minus never stands right after an
    // operator.
    const NumberCase cases[] = {
        { 489, "489.00" },
        { 0.0765, "0.0765" },
        { 2.1666, "2.1666" },
        { 363.2685, "363.2685" },
        { 0.1 + 0.2, "0.30000000000000004" },
        { -5, "(-5.00)" },
        { -0.0, "(-0.00)" },
        { 1e-7, "0.0000001" },
        { 12345678.5, "12345678.50" },
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberText(c.value), c.text);
    }
}

} // namespace
