/*
 * Runs the command line's w2 command in a temporary directory and compares its exit status, output
 * and error text with fixed expectations. Each test writes its pay or list files first, then hands
 * the directory to runCli so that bare names resolve. Status and output are checked separately,
 * because a run can print its boxes and still report failure.
 */
#include <string>
#include <vector>

#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

TEST(CliW2, SumsThePayFiles)
{
    TempDir dir;
    // The two files pay 50 x 10 = 500 and 30 x 10 = 300, which makes the 800 of the expected text.
    makePayFile(dir, "a.PT7", "50", "10");
    makePayFile(dir, "b.PT7", "30", "10");
    const CliRun run = runCli({ "w2", "a.PT7", "b.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, eightHundred);
}

// Pay of 40 x 2000 = 80000 passes the 62700 limit, so Social Security tax is 6.2 % of 62700 =
// 3887.40, while Medicare tax is 1.45 % of the full 80000 = 1160.00.
TEST(CliW2, SocialSecurityStopsAtTheWageBase)
{
    TempDir dir;
    makePayFile(dir, "big.PT7", "40", "2000");
    const CliRun run = runCli({ "w2", "big.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Fed_Wage\t80000.00\nFed_Tax\t31256.87\nSS_Wage\t62700.00\n"
              "SS_Tax\t3887.40\nMed_Wage\t80000.00\nMed_Tax\t1160.00\n"
              "State_Wages\t80000.00\nState_Tax\t0.00\nLocal_Wages\t80000.00\n"
              "Local_Tax\t0.00\n");
}

TEST(CliW2, ReadsAListFile)
{
    TempDir dir;
    makePayFile(dir, "a.PT7", "50", "10");
    makePayFile(dir, "b.PT7", "30", "10");
    dir.write("year.pfl", "a.PT7 b.PT7 ");
    const CliRun run = runCli({ "w2", "--list", "year.pfl" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, eightHundred);

    // An empty list is no error: the boxes show zero and the status stays 0, unlike a list file
    // that cannot be opened.
    dir.write("empty.pfl", "");
    const CliRun empty = runCli({ "w2", "--list", "empty.pfl" }, dir.root());
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(empty.out.find("Fed_Wage\t0.00\n"), std::string::npos);
    EXPECT_NE(empty.out.find("Local_Tax\t0.00\n"), std::string::npos);

    const CliRun missing = runCli({ "w2", "--list", "none.pfl" }, dir.root());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err,
              "tolvane-cli: none.pfl: Error opening file, retry ?: the file does "
              "not exist (No such file or directory)\n");
}

// A list that lost names would sum short: no boxes at all, and the list named.
TEST(CliW2, AListWithNamesAListCannotKeepSumsNothing)
{
    TempDir dir;
    makePayFile(dir, "a.PT7", "50", "10");
    std::string many;
    for (int k = 0; k < 120; ++k)
        many += "a.PT7 ";
    std::string ninetyNine;
    for (int k = 0; k < 99; ++k)
        ninetyNine += "a.PT7 ";
    const struct
    {
        const char *name;
        std::string bytes;
        bool refused;
        int status;
    } cases[] = {
        { "many.pfl", many, true, 1 },
        { "long.pfl", "a.PT7 " + std::string(81, 'x') + " a.PT7", true, 1 },
        { "full.pfl", ninetyNine, false, 0 },
        // Kept in the list, then summed as a file that is not there.
        { "longest.pfl", "a.PT7 " + std::string(80, 'x'), false, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name, c.bytes);
        const CliRun run = runCli({ "w2", "--list", c.name }, dir.root());
        EXPECT_EQ(run.status, c.status) << run.err;
        // Status 1 alone does not tell a refused list from a skipped file: longest.pfl also ends
        // with 1, yet it prints boxes.
        if (c.refused) {
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err,
                      "tolvane-cli: " + std::string(c.name)
                              + ": holds names that a list cannot keep (more than 99, or one "
                                "longer than 80 bytes); nothing was summed\n");
        } else {
            EXPECT_NE(run.out.find("Fed_Wage\t"), std::string::npos);
        }
    }
}

TEST(CliW2, SkippedFilesAreNamedAndTheRestIsSummed)
{
    TempDir dir;
    makePayFile(dir, "a.PT7", "50", "10");
    makePayFile(dir, "b.PT7", "30", "10");
    dir.write("junk.txt", "nothing here");
    dir.write("w2.PT7", "tolvanew2 " + std::string(450, ' '));
    const CliRun run =
            runCli({ "w2", "a.PT7", "junk.txt", "gone.PT7", "w2.PT7", "b.PT7" }, dir.root());
    // A skipped file must not end the run: b.PT7 comes after the three bad ones and still counts.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, eightHundred);
    EXPECT_NE(run.err.find("junk.txt: This is not a Tolvane file !"), std::string::npos);
    EXPECT_NE(run.err.find("gone.PT7: Error opening file, retry ?"), std::string::npos);
    EXPECT_NE(run.err.find("w2.PT7: not a pay file"), std::string::npos);
}

TEST(CliW2, AtMostOneHundredFiles)
{
    TempDir dir;
    makePayFile(dir, "a.PT7", "1", "10");
    // The first element is the command itself, so 100 files make 101 arguments. A repeated name
    // counts each time: 100 x 1 x 10 = 1000.00.
    std::vector<std::string> hundred(1, "w2");
    hundred.insert(hundred.end(), 100, "a.PT7");
    const CliRun run = runCli(hundred, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Fed_Wage\t1000.00\n"), std::string::npos);
    hundred.push_back("a.PT7");
    EXPECT_EQ(runCli(hundred, dir.root()).status, 2);
}

} // namespace
