/*
 * Tests the w2 command's --check and --write options by running the program on pay files made in a
 * temporary folder. Most tests compare exit status, messages and printed boxes with exact expected
 * text. The fixture for --write also works inside the test process: it fills the global W-2 record
 * and file list, saves them through File as a template, and later reads the command's result back
 * into the same globals. Since those globals outlive a single test, both helpers reset them first.
 */
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/files/file.h"
#include "core/include/global.h"
#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

// A field of a W-2 record without the blanks that pad it in the file.
std::string trimmed(const char *field)
{
    std::string text(field);
    // A field of blanks only gives npos and so an empty string. Otherwise the blanks at both ends
    // go: in two blanks, 25.00 and one blank, first is 2 and last is 6, which keeps 5 characters.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

TEST(CliW2Check, StaysSilentOnACleanYear)
{
    TempDir dir;
    makePayFile(dir, "a.PT7", "50", "10");
    makePayFile(dir, "b.PT7", "30", "10");
    // The hours at 10.00 make 500.00 and 300.00, together the 800.00 of the expected boxes.
    const CliRun run = runCli({ "w2", "--check", "a.PT7", "b.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, eightHundred);
}

// Each fault is told at the file where it shows, in the order of the list; the boxes are
// printed all the same, summed as without the check.
TEST(CliW2Check, FindsFilesListedTwiceCopiesAndResultsEditedByHand)
{
    TempDir dir;
    makePayFile(dir, "a.PT7", "50", "10");
    makePayFile(dir, "b.PT7", "30", "10");
    dir.write("copy.PT7", dir.read("a.PT7"));
    // The link's target is relative, so it resolves in the link's own folder. The check must see
    // through the link: it expects link.PT7 to be told as listed twice, not as a copy.
    ASSERT_EQ(symlink("a.PT7", dir.path("link.PT7").c_str()), 0);
    // b's net pay, 246.906, typed over by hand.
    std::string edited = dir.read("b.PT7");
    const std::size_t net = edited.find("246.906000");
    ASSERT_NE(net, std::string::npos);
    // Old and new text are both ten characters long, so whatever follows in the file keeps its
    // place.
    dir.write("edited.PT7", edited.replace(net, 10, "370.000000"));
    dir.write("form.PT7", "tolvanew2 ");

    const std::vector<std::string> files = { "a.PT7",      "copy.PT7", "a.PT7",   "link.PT7",
                                             "edited.PT7", "form.PT7", "none.PT7" };
    const CliRun checked = runCli(args({ "w2", "--check" }, files), dir.root());
    EXPECT_EQ(checked.status, 1);
    // The stored 246.906 is told as 246.90: the third decimal is cut off, not rounded.
    EXPECT_EQ(checked.err,
              "tolvane-cli: copy.PT7: the same contents as a.PT7\n"
              "tolvane-cli: a.PT7: listed twice\n"
              "tolvane-cli: link.PT7: listed twice\n"
              "tolvane-cli: edited.PT7: results differ from its inputs: Net Pay 370.00 stored, "
              "246.90 computed\n"
              "tolvane-cli: form.PT7: not a pay file\n"
              "tolvane-cli: none.PT7: Error opening file, retry ?: the file does not exist (No "
              "such file or directory)\n");
    const CliRun plain = runCli(args({ "w2" }, files), dir.root());
    EXPECT_EQ(checked.out, plain.out);
    // a.PT7 counts four times, by its name twice, its copy and its link, for 2000.00. edited.PT7
    // adds its 300.00 of wages, which the changed net pay does not touch, and the last two files
    // add nothing.
    EXPECT_NE(checked.out.find("Fed_Wage\t2300.00\n"), std::string::npos);
}

// The first result of calc's order that differs is named, both as the worksheet shows them.
TEST(CliW2Check, NamesTheFirstResultThatDiffers)
{
    TempDir dir;
    makePayFile(dir, "a.PT7", "50", "10");
    std::string edited = dir.read("a.PT7");
    // The wage typed over by hand: every pay line and tax follows, the state tax first.
    edited.replace(edited.find("10.000000"), 9, "12.000000");
    dir.write("wage.PT7", edited);
    const CliRun run = runCli({ "w2", "--check", "wage.PT7" }, dir.root());
    EXPECT_EQ(run.status, 1);
    // FICA is 7.65 percent of the pay: 38.25 on the 500.00 of 50 hours at 10, and 45.90 on the
    // 600.00 that the edited wage gives.
    EXPECT_EQ(run.err,
              "tolvane-cli: wage.PT7: results differ from its inputs: FICA 38.25 stored, "
              "45.90 computed\n");
}

// Information only: the year is not wrong for reaching the wage base.
TEST(CliW2Check, TellsWhereTheWageBaseWasReached)
{
    TempDir dir;
    // Paychecks of the same bytes would be copies: the hours differ.
    makePayFile(dir, "q1.PT7", "40", "625");
    // The first two paychecks come to 25000 and 25625, together 50625. The third adds 24375 and
    // makes 75000, passing the base of 62700, so q3 is the file named; q4 comes after the crossing
    // and gets no message of its own.
    makePayFile(dir, "q2.PT7", "41", "625");
    makePayFile(dir, "q3.PT7", "39", "625");
    makePayFile(dir, "q4.PT7", "42", "625");
    const CliRun run =
            runCli({ "w2", "--check", "q1.PT7", "q2.PT7", "q3.PT7", "q4.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tolvane-cli: q3.PT7: social security wage base reached\n");
    EXPECT_NE(run.out.find("SS_Wage\t62700.00\n"), std::string::npos);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own folder holding
// just these two pay files.
class CliW2Write : public ::testing::Test
{
protected:
    void SetUp() override
    {
        makePayFile(dir, "a.PT7", "50", "10");
        makePayFile(dir, "b.PT7", "30", "10");
    }

    // A W-2 form of the employer and employee below, its boxes holding figures of its own.
    void makeTemplate(const std::string &name)
    {
        ResetGlobals();
        std::strcpy(TW2TransferBuffer.Emp_Name, "Harbor Tools Inc.");
        std::strcpy(TW2TransferBuffer.Empe_FName, "Ada");
        std::strcpy(TW2TransferBuffer.Empe_LName, "Quill");
        // The run must replace this figure with the sum, while Other is no summed box and must
        // come through unchanged.
        std::strcpy(TW2TransferBuffer.Fed_Wage, "1.00");
        std::strcpy(TW2TransferBuffer.Other, "25.00");
        // Saved as the template's own list, so that a test can tell it from the list the command
        // writes.
        std::strcpy(FLDB.FileList[0], "old.PT7");
        ASSERT_EQ(File(1, dir.path(name).c_str(), 2, ask), 1);
    }

    // Reads a W-2 file and its list as Open reads them.
    void open(const std::string &name)
    {
        // Emptying the globals first makes sure that what a test then compares was read from the
        // file and is no leftover of makeTemplate.
        ResetGlobals();
        ASSERT_EQ(File(0, dir.path(name).c_str(), 1, ask), 2);
    }

    TempDir dir;
    ScriptedAsker ask;
};

TEST_F(CliW2Write, WritesTheFormOfTheTemplateWithTheSummedBoxesAndItsList)
{
    makeTemplate("template.PT7");
    const CliRun run = runCli(
            { "w2", "--form", "template.PT7", "--write", "out.PT7", "a.PT7", "b.PT7" }, dir.root());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, eightHundred);
    // The list takes the form's name with the extension pfl and holds the names in command line
    // order, each followed by a blank.
    EXPECT_EQ(dir.read("out.pfl"), "a.PT7 b.PT7 ");
    EXPECT_EQ(dir.read("template.pfl"), "old.PT7 ");
    open("out.PT7");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Emp_Name), "Harbor Tools Inc.");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Empe_LName), "Quill");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Other), "25.00");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Fed_Wage), "800.00");
    EXPECT_EQ(trimmed(TW2TransferBuffer.SS_Tax), "49.60");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Local_Wages), "800.00");
    EXPECT_STREQ(FLDB.FileList[1], "b.PT7");
}

TEST_F(CliW2Write, WithoutATemplateTheOtherFieldsAreEmpty)
{
    // The names stand in reverse order here, so the written list shows that the order given is
    // kept and not sorted.
    dir.write("year.pfl", "b.PT7 a.PT7 ");
    const CliRun run = runCli({ "w2", "--write", "out.w2", "--list", "year.pfl" }, dir.root());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("out.pfl"), "b.PT7 a.PT7 ");
    open("out.w2");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Emp_Name), "");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Other), "");
    EXPECT_EQ(trimmed(TW2TransferBuffer.Med_Tax), "11.60");
}

TEST_F(CliW2Write, RefusesWhatItCannotWrite)
{
    makeTemplate("template.PT7");
    dir.write("taken.PT7", "mine");
    dir.write("stale.pfl", "mine too");
    dir.write("pay.PT7", dir.read("a.PT7"));
    // err is only the start of the expected message, as a wrong command line is followed by the
    // usage text. boxes tells whether the sums are still printed: they are when the output file is
    // refused, but not when the template or the command line is.
    const struct
    {
        const char *name;
        std::vector<std::string> args;
        int status;
        const char *err;
        bool boxes;
    } cases[] = {
        { "an existing form",
          { "w2", "--write", "taken.PT7", "a.PT7" },
          1,
          "tolvane-cli: taken.PT7: File already exist, overwrite ?\n",
          true },
        { "a list file that is not its own",
          { "w2", "--write", "stale.PT7", "a.PT7" },
          1,
          "tolvane-cli: stale.pfl: File already exist, overwrite ?\n",
          true },
        { "a template that is a pay file",
          { "w2", "--form", "pay.PT7", "--write", "o.PT7", "a.PT7" },
          1,
          "tolvane-cli: pay.PT7: not a W-2 file\n",
          false },
        { "a template that is not there",
          { "w2", "--form", "no.PT7", "--write", "o.PT7", "a.PT7" },
          1,
          "tolvane-cli: no.PT7: Error opening file, retry ?: the file does not exist (No such "
          "file or directory)\n",
          false },
        { "a template with no form to write",
          { "w2", "--form", "pay.PT7", "a.PT7" },
          2,
          "tolvane-cli: w2 --form goes with --write\nusage:",
          false },
        { "a name a list file cannot hold",
          { "w2", "--write", "o.PT7", "a b.PT7" },
          2,
          "tolvane-cli: a list file cannot hold the name a b.PT7\nusage:",
          false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(c.args, dir.root());
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_EQ(run.out.empty(), !c.boxes);
    }
    EXPECT_EQ(dir.read("taken.PT7"), "mine");
    EXPECT_EQ(dir.read("stale.pfl"), "mine too");
    // Three of the cases name o.PT7 as their output, and none of them may leave it behind.
    EXPECT_FALSE(dir.exists("o.PT7"));
}

} // namespace
