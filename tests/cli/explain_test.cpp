/*
 * Checks the explain command, which prints a paycheck as one line a step in the form "label =
 * expression = value". Fixed examples pin the wording, and the refusals pin status and message.
 * The random test runs the same inputs through explain and calc --write, evaluates each printed
 * expression with ExpressionValue, and compares the result lines with the words of the saved pay
 * file. The two commands are thus held to the same numbers down to six decimals.
 */
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/run.h"
#include "tests/core/calc/expression.h"
#include "tests/core/support.h"

namespace {

// In the order in which the pay file stores the results, since the index is also used to find the
// stored value. Labels are compared exactly, so the spelling must stay as the program prints it.
const char *resultLabels[12] = { "State",        "Local",        "FICA",        "Income",
                                 "Straight Pay", "Overtime Pay", "Holiday Pay", "Sick/Vaction Pay",
                                 "Shift Pay",    "Other Pay",    "Gross Pay",   "Net Pay" };

// Splits at any run of whitespace, so the two spaces after the header and the one at the end of a
// pay file yield no empty words.
std::vector<std::string> wordsOf(const std::string &text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

TEST(CliExplain, WorkedExampleShowsEachStepOneALine)
{
    const CliRun run = runCli(args({ "explain" }, worked));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "Weeks in the pay period, code 1 = 1.00 = 1.000000");
    // 425.96 is the gross of 475 less 49.04 for one allowance; the part above 50 is taxed at 15 %,
    // 375.96 * 0.15 = 56.394.
    EXPECT_EQ(lines[13],
              "Income tax, single, 15 % bracket over 50.00 = 0.00 + (425.96 - 50.00) "
              "* 0.15 = 56.394000");
    // Operands show more than two decimals where they have them, as in 36.3375, because the
    // printed 36.33 would not add up to 363.2685.
    EXPECT_EQ(lines[15],
              "Net Pay = 475.00 - 14.25 - 4.75 - 36.3375 - 56.394 - 0.00 - 0.00 / "
              "100.00 * 475.00 - 0.00 = 363.268500");
}

// The prompts are answered as calc answers them, and a pay file is read as calc --file reads
// it: its inputs through the worksheet's texts, its prompt answers kept.
TEST(CliExplain, TakesThePromptsAndPayFilesThatCalcTakes)
{
    TempDir dir;
    const CliRun answered = runCli(args(
            { "explain", "--other-pay", "12.45", "--double-time", "2", "--holiday-worked", "8" },
            worked));
    EXPECT_EQ(answered.status, 0);
    const std::vector<std::string> lines = linesOf(answered.out);
    EXPECT_EQ(lines[3],
              "Overtime Pay = (5.00 - 2.00) * 10.00 * 1.50 + 2.00 * 10.00 * 2.00 = "
              "85.000000");
    // Holiday hours are 0: the holiday prompt is not shown, its answer not used.
    EXPECT_EQ(lines[1], "Holiday Pay = 0.00 = 0.000000");
    // The holiday answer 8 was given too but leaves no trace, as the zero Holiday Pay line shows.
    EXPECT_EQ(lines[6], "Other Pay = 12.45 = 12.450000");

    // --holiday-worked is left out here: without holiday hours it changes nothing, so the
    // explanation of this file must still equal the one above.
    ASSERT_EQ(runCli(args({ "calc", "--other-pay", "12.45", "--double-time", "2", "--write",
                            "r.PT7" },
                          worked),
                     dir.root())
                      .status,
              0);
    // No prompt options are given, so other pay 12.45 and double time 2 can only come from the
    // file.
    const CliRun fromFile = runCli({ "explain", "--file", "r.PT7" }, dir.root());
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, answered.out);
}

TEST(CliExplain, RefusesWhatCalcRefuses)
{
    TempDir dir;
    dir.write("w2.PT7", "tolvanew2 ");
    const struct
    {
        const char *name;
        std::vector<std::string> args;
        int status;
        const char *err;
    } cases[] = {
        { "thirteen inputs",
          { "explain", "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0" },
          2,
          "tolvane-cli: explain takes 14 input texts\nusage:" },
        { "inputs beside a file",
          { "explain", "--file", "a.PT7", "40" },
          2,
          "tolvane-cli: explain --file takes no input texts\nusage:" },
        { "nothing is written", args({ "explain", "--write", "o.PT7" }, worked), 2,
          "tolvane-cli: unknown option --write\nusage:" },
        { "a prompt of seven characters", args({ "explain", "--other-pay", "1234567" }, worked), 2,
          "tolvane-cli: a prompt text holds at most 6 characters: --other-pay\nusage:" },
        { "a missing pay file",
          { "explain", "--file", "none.PT7" },
          1,
          "tolvane-cli: none.PT7: Error opening file, retry ?: the file does not exist (No such "
          "file or directory)\n" },
        { "a W-2 file",
          { "explain", "--file", "w2.PT7" },
          1,
          "tolvane-cli: w2.PT7: not a pay file\n" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.args, dir.root());
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 matches only at the start, so the message must begin standard
        // error and the usage text that follows a status 2 is left unchecked.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    }
}

// 500 random paychecks, each explained and computed by calc --write: every line recomputes
// from its own numbers to the value it shows, and the twelve result lines carry the results
// the pay file holds.
TEST(CliExplain, EveryLineOfRandomPaychecksRecomputesToTheResultsOfCalc)
{
    TempDir dir;
    // The fixed seed makes a failing paycheck number come up again with the same inputs on the
    // next run.
    std::mt19937 random(19960101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Upper bounds of the 14 inputs, not reached before rounding. They keep the longest text, such
    // as 149.9999, within the nine characters an input may hold.
    const double scale[14] = { 80, 30, 16, 40, 150, 20, 4, 14, 100, 30, 10, 5, 60, 4 };
    for (int n = 0; n < 500; ++n) {
        std::vector<std::string> typed;
        for (int i = 0; i < 14; ++i) {
            char text[32];
            const double x = unit(random) * scale[i];
            // Filing status, allowances and pay period are whole numbers. The cast cuts, so a
            // scale of 4 gives 0 to 3, and 0 is among the codes tried.
            if (i == 6 || i == 7 || i == 13)
                std::snprintf(text, sizeof text, "%d", static_cast<int>(x));
            else if (random() % 4 == 0)
                std::snprintf(text, sizeof text, "0");
            else
                std::snprintf(text, sizeof text, random() % 2 ? "%.2f" : "%.4f", x);
            typed.push_back(text);
        }
        // The longest answer is "500.00", six characters, which is also the most a prompt accepts.
        char other[8], doubleTime[8], holiday[8];
        std::snprintf(other, sizeof other, "%.2f", unit(random) * 500);
        std::snprintf(doubleTime, sizeof doubleTime, "%.1f", unit(random) * 9);
        std::snprintf(holiday, sizeof holiday, "%.1f", unit(random) * 9);
        const std::vector<std::string> prompts = { "--other-pay",      other,
                                                   "--double-time",    doubleTime,
                                                   "--holiday-worked", holiday };
        SCOPED_TRACE("paycheck " + std::to_string(n));

        const CliRun explained = runCli(args(args({ "explain" }, prompts), typed));
        ASSERT_EQ(explained.status, 0) << explained.err;
        // A new name for each paycheck, because --write refuses a file that exists.
        const std::string file = "p" + std::to_string(n) + ".PT7";
        const CliRun calc =
                runCli(args(args({ "calc", "--write", file }, prompts), typed), dir.root());
        ASSERT_EQ(calc.status, 0) << calc.err;
        const std::vector<std::string> stored = wordsOf(dir.read(file));
        // The header word and 29 values. The count must hold before the indexing below.
        ASSERT_EQ(stored.size(), 30u);

        int results = 0;
        for (const std::string &line : linesOf(explained.out)) {
            const std::optional<ExplainedStep> step = ExplainedStep::of(line);
            ASSERT_TRUE(step) << line;
            const std::optional<double> value = ExpressionValue::of(step->expression);
            ASSERT_TRUE(value) << line;
            // The value computed from the line's own operands must print as the same text the line
            // ends with, so an operand rounded too far for display fails here.
            EXPECT_EQ(printed(*value), step->value) << line;
            for (int j = 0; j < 12; ++j) {
                if (step->label == resultLabels[j]) {
                    ++results;
                    // Word 0 is the header and words 1 to 14 are the inputs, so State is word 15
                    // and Net Pay word 26.
                    EXPECT_EQ(step->value, stored[1 + 14 + j]) << line;
                }
            }
        }
        // Without this count, a result line missing from the explanation would go unnoticed, since
        // the loop checks only lines that are there.
        EXPECT_EQ(results, 12);
    }
}

} // namespace
