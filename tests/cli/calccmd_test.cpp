/*
 * Runs the calc command of tolvane-cli, and some refused w2 command lines, and checks exit status,
 * standard output, standard error and saved pay files as exact text. Most tests join options to
 * the inputs in worked with args(), run the result through runCli, in a TempDir of their own when
 * files matter, and read back what was saved. The worked results print with two decimals while the
 * file keeps six, so the two are checked against different texts. Status 0 means done, 1 a file
 * that could not be read or saved, and 2 a wrong command line answered with the usage text.
 */
#include <string>
#include <vector>

#include "core/files/file.h"
#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

TEST(CliCalc, WorkedExamplePrintsTheTwelveResults)
{
    const CliRun run = runCli(args({ "calc" }, worked));
    EXPECT_EQ(run.status, 0);
    // Amounts are cut at two decimals, not rounded: FICA 36.3375 prints as 36.33 and net pay
    // 363.2685 as 363.26. The labels must match letter for letter, "Vaction" included.
    EXPECT_EQ(run.out,
              "State\t14.25\nLocal\t04.75\nFICA\t36.33\nIncome\t56.39\nStraight Pay\t400.00\n"
              "Overtime Pay\t75.00\nHoliday Pay\t00.00\nSick/Vaction Pay\t00.00\n"
              "Shift Pay\t00.00\nOther Pay\t00.00\nGross Pay\t475.00\nNet Pay\t363.26\n");
    EXPECT_EQ(run.err, "");
}

TEST(CliCalc, WriteSavesTheWorkedExampleByteForByte)
{
    TempDir dir;
    const CliRun run = runCli(args({ "calc", "--write", "w.PT7" }, worked), dir.root());
    EXPECT_EQ(run.status, 0);
    // After the header come 29 values with six decimals, each followed by a space, the last one
    // too. V[0] to V[13] are the inputs, V[14] to V[25] the twelve results in the order they
    // print, V[26] the amount income tax starts from, V[27] the double time answer and V[28] the
    // holiday answer.
    EXPECT_EQ(dir.read("w.PT7"),
              "tolvane  40.000000 5.000000 0.000000 0.000000 10.000000 0.000000 1.000000 "
              "1.000000 0.000000 0.000000 3.000000 1.000000 0.000000 1.000000 14.250000 "
              "4.750000 36.337500 56.394000 400.000000 75.000000 0.000000 0.000000 0.000000 "
              "0.000000 475.000000 363.268500 425.960000 0.000000 0.000000 ");
}

// Numbers never follow the user's locale.
TEST(CliCalc, GermanLocaleGivesTheSameOutputAndFile)
{
    TempDir dir;
    const CliRun c =
            runCli(args({ "calc", "--write", "c.PT7" }, worked), dir.root(), { "LC_ALL=C" });
    // German writes 14,25 with a comma, so a number formatted or parsed by the locale would make
    // this run differ from the C run. The runs save under two names because --write refuses a file
    // that exists.
    const CliRun de = runCli(args({ "calc", "--write", "de.PT7" }, worked), dir.root(),
                             { "LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8" });
    EXPECT_EQ(de.out, c.out);
    EXPECT_EQ(dir.read("de.PT7"), dir.read("c.PT7"));
}

TEST(CliCalc, PromptsAreAnsweredByTheirOptions)
{
    TempDir dir;
    const CliRun run = runCli(args({ "calc", "--other-pay", "12.45", "--double-time", "2",
                                     "--holiday-worked", "8", "--write", "r.PT7" },
                                   worked),
                              dir.root());
    EXPECT_EQ(run.status, 0);
    // Two of the five overtime hours are paid double: (5 - 2) * 10 * 1.5 + 2 * 10 * 2 = 85.
    EXPECT_NE(run.out.find("Overtime Pay\t85.00\n"), std::string::npos);
    EXPECT_NE(run.out.find("Other Pay\t12.45\n"), std::string::npos);
    // 400 + 85 + 12.45 = 497.45; the taxes are then taken from this larger gross.
    EXPECT_NE(run.out.find("Gross Pay\t497.45\n"), std::string::npos);
    EXPECT_NE(run.out.find("Net Pay\t379.73\n"), std::string::npos);
    // Holiday hours are 0, so the holiday prompt was not shown: V[28] stays 0.
    const std::string file = dir.read("r.PT7");
    EXPECT_EQ(file.size(), 285u);
    // These 61 characters are the six values V[23] to V[28]: other pay, gross, net, taxable
    // amount, then the double time answer 2 and the unused holiday answer 0.
    EXPECT_EQ(file.substr(file.size() - 61),
              "12.450000 497.450000 379.735575 448.410000 2.000000 0.000000 ");
}

TEST(CliCalc, FileIsOpenedThenComputedAgain)
{
    TempDir dir;
    // An ASSERT, because without a.PT7 the second run would have nothing to open.
    ASSERT_EQ(runCli(args({ "calc", "--other-pay", "5", "--write", "a.PT7" }, worked), dir.root())
                      .status,
              0);
    // The prompts start from the file's values: other pay 5 stays without an answer.
    const CliRun again = runCli({ "calc", "--file", "a.PT7", "--write", "b.PT7" }, dir.root());
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("Other Pay\t05.00\n"), std::string::npos);
    // Equal bytes show that saving, opening and computing again changes none of the 29 values
    // here.
    EXPECT_EQ(dir.read("b.PT7"), dir.read("a.PT7"));
}

TEST(CliCalc, FileInputsPassThroughTheWorksheetTexts)
{
    TempDir dir;
    // A pay period of 2.5 and filing status 0 as a worksheet shows and reads them back.
    std::string bytes = "tolvane  40 0 0 0 10.005 0 0 9.5 0 0 0 0 0 2.5";
    // The file ends after its 14 inputs, and calc still opens it and computes the results itself.
    dir.write("p.PT7", bytes);
    const CliRun run = runCli({ "calc", "--file", "p.PT7", "--write", "q.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Straight Pay\t400.00\n"), std::string::npos);
    const std::string saved = dir.read("q.PT7");
    // The rate 10.005 passes through a text with two decimals and comes back as 10, and 9.5
    // allowances come back as 9.
    const std::string inputs = "tolvane  40.000000 0.000000 0.000000 0.000000 10.000000 "
                               "0.000000 0.000000 9.000000 0.000000 0.000000 0.000000 0.000000 ";
    EXPECT_EQ(saved.substr(0, inputs.size()), inputs);
    // The prefix above stops at V[11], so this pair checks V[12] and the pay period V[13], cut
    // from 2.5 to 2.
    EXPECT_NE(saved.find(" 0.000000 2.000000 "), std::string::npos);
}

TEST(CliCalc, TypedTextsAreReadByTheAtofRule)
{
    TempDir dir;
    // A leading number counts and the rest is dropped, so "40abc" is 40; "x" and the empty text
    // are 0, "-0" keeps its sign, and "1e1" is 10. Straight pay is therefore 40 * 10 = 400.
    const CliRun run = runCli({ "calc", "--write", "t.PT7", "40abc", "x", "", "-0", "1e1", "0", "0",
                                "-3", "0", "0", "0", "0", "0", "2.5" },
                              dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Straight Pay\t400.00\n"), std::string::npos);
    // Filing status 0 is computed as 1 but saved as typed; the pay period cut at its point.
    const std::string inputs = "tolvane  40.000000 0.000000 0.000000 -0.000000 10.000000 "
                               "0.000000 0.000000 -3.000000 0.000000 0.000000 0.000000 "
                               "0.000000 0.000000 2.000000 ";
    EXPECT_EQ(dir.read("t.PT7").substr(0, inputs.size()), inputs);
}

TEST(CliCalc, MendedAllowancesShowFromOutside)
{
    // Eleven allowances at 49.04 each take 539.44 from the gross of 800, which leaves 260.56.
    // Income tax is (260.56 - 50) * 0.15 = 31.584, and net pay is 800 - 61.20 FICA - 31.584 =
    // 707.216.
    const CliRun run = runCli(
            { "calc", "40", "0", "0", "0", "20", "0", "1", "11", "0", "0", "0", "0", "0", "1" });
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Income\t31.58\n"), std::string::npos);
    EXPECT_NE(run.out.find("Net Pay\t707.21\n"), std::string::npos);
}

TEST(CliCalc, WriteRefusesAnExistingFile)
{
    TempDir dir;
    dir.write("w.PT7", "precious");
    const CliRun run = runCli(args({ "calc", "--write", "w.PT7" }, worked), dir.root());
    EXPECT_EQ(run.status, 1);
    // The results are still printed when the save is refused; only the status and standard error
    // tell of it.
    EXPECT_NE(run.out.find("Net Pay\t363.26\n"), std::string::npos);
    EXPECT_NE(run.err.find("File already exist, overwrite ?"), std::string::npos);
    EXPECT_EQ(dir.read("w.PT7"), "precious");
}

TEST(CliCalc, FilesThatCannotBeUsedGiveStatusOne)
{
    TempDir dir;
    dir.write("junk", "hello");
    dir.write("w2", "tolvanew2 ");
    struct
    {
        const char *file;
        const char *message;
    } cases[] = { { "missing.PT7", "missing.PT7: Error opening file, retry ?" },
                  { "junk", "junk: This is not a Tolvane file !" },
                  { "w2", "w2: not a pay file" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const CliRun run = runCli({ "calc", "--file", c.file }, dir.root());
        EXPECT_EQ(run.status, 1);
        // Nothing may be printed before the file has been accepted, so a failed run leaves
        // standard output empty.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST(CliCalc, WrongCommandLinesGiveStatusTwo)
{
    // Without --file calc takes exactly 14 inputs and with it none, so 2 and 15 inputs are
    // refused. An input holds at most nine characters, which makes 0123456789 one too long, and a
    // prompt answer at most six. After "--" the words "--file" and "x" are two inputs, not an
    // option.
    const std::vector<std::vector<std::string>> cases = {
        {},
        { "frobnicate" },
        { "calc" },
        args({ "calc", "--bogus" }, worked),
        args({ "calc" }, { "1", "2" }),
        args({ "calc", "15" }, worked),
        args({ "calc", "--file", "x", "1" }, {}),
        { "calc", "--file" },
        args({ "calc", "--write" }, {}),
        args({ "calc", "--other-pay", "1234567" }, worked),
        args({ "calc", "0123456789" }, std::vector<std::string>(worked.begin() + 1, worked.end())),
        args({ "calc", "--", "--file", "x" }, {}),
        { "w2" },
        { "w2", "--list" },
        { "w2", "--list", "l", "a.PT7" },
        { "w2", "--bogus", "a" },
    };
    for (const auto &c : cases) {
        // The cases have no names, so the joined arguments identify a failing one.
        std::string line;
        for (const auto &a : c)
            line += a + " ";
        SCOPED_TRACE(line);
        const CliRun run = runCli(c);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

TEST(CliCalc, LimitsCountCharactersAndNegativesAreInputs)
{
    // Nine characters, an accented one among them, are allowed; "-5" is an input.
    std::vector<std::string> a = worked;
    // Nine characters but ten bytes, so a limit counted in bytes would refuse it. The literal is
    // split because a hex escape takes in every hex digit that follows, and the digits after \xA9
    // would become part of it.
    a[2] = "\xC3\xA9"
           "12345678";
    a[3] = "-5";
    EXPECT_EQ(runCli(args({ "calc", "--other-pay",
                            "\xC3\xA9"
                            "12345" },
                          a))
                      .status,
              0);
    // After "--" an argument that looks like an option is an input.
    std::vector<std::string> b = worked;
    // Two dashes would make this an unknown option if "--" did not come before it.
    b[0] = "--5";
    EXPECT_EQ(runCli(args({ "calc", "--" }, b)).status, 0);
}

// A file's value too large for its worksheet slot shows as stars, which are not touched and
// so keep it: the paycheck is computed with it and --write saves it.
TEST(CliCalc, FileValuesShownAsStarsKeepTheirValue)
{
    TempDir dir;
    // Fourteen inputs are given and the other 15 values are zero. V[12] is subtracted whole from
    // net pay.
    double values[29] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 123456789, 1 };
    dir.write("big.PT7", PayFileBytes(values));
    const CliRun run = runCli({ "calc", "--file", "big.PT7", "--write", "out.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0) << run.err;
    // Net pay is 363.2685 - 123456789 = -123456425.7315, too wide for its place, so it prints as
    // stars while the file below holds the number.
    EXPECT_EQ(run.out,
              "State\t14.25\nLocal\t04.75\nFICA\t36.33\nIncome\t56.39\nStraight Pay\t400.00\n"
              "Overtime Pay\t75.00\nHoliday Pay\t00.00\nSick/Vaction Pay\t00.00\n"
              "Shift Pay\t00.00\nOther Pay\t00.00\nGross Pay\t475.00\nNet Pay\t********\n");
    EXPECT_EQ(dir.read("out.PT7"),
              "tolvane  40.000000 5.000000 0.000000 0.000000 10.000000 0.000000 1.000000 "
              "1.000000 0.000000 0.000000 3.000000 1.000000 123456789.000000 1.000000 "
              "14.250000 4.750000 36.337500 56.394000 400.000000 75.000000 0.000000 0.000000 "
              "0.000000 0.000000 475.000000 -123456425.731500 425.960000 0.000000 0.000000 ");

    // Typed as an input, the same stars read as 0.
    std::vector<std::string> typed = worked;
    // Typed stars have no stored value behind them, so the deduction is 0 and net pay is 363.26
    // again.
    typed[12] = "********";
    EXPECT_NE(runCli(args({ "calc" }, typed)).out.find("Net Pay\t363.26\n"), std::string::npos);
}

// A prompt shows what it can: six digits as a whole number, stars above. The stars it shows,
// given as the answer, keep the value; other stars read as 0.
TEST(CliCalc, PromptStarsGivenAsShownKeepTheValue)
{
    TempDir dir;
    double values[29] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };
    // V[23] is other pay; its seven digits do not fit the six characters of the prompt.
    values[23] = 5000000;
    dir.write("big.PT7", PayFileBytes(values));
    // Six stars are exactly what the prompt shows and keep 5000000. Five stars are a different
    // text, read as 0, and 123456 replaces the value.
    struct
    {
        const char *answer;
        const char *otherPay;
    } cases[] = { { "******", "Other Pay\t5000000.0\n" },
                  { "*****", "Other Pay\t00.00\n" },
                  { "123456", "Other Pay\t123456.00\n" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        const CliRun run =
                runCli({ "calc", "--other-pay", c.answer, "--file", "big.PT7" }, dir.root());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.otherPay), std::string::npos) << run.out;
    }
}

} // namespace
