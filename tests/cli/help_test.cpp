/*
 * Checks what tolvane and tolvane-cli print for --help, --version and wrong command lines, with
 * the display variables in noDisplay handed to runProgram. Tables of cases drive the first two
 * tests: help must give status 0 and write to standard output only, a wrong command line status 2
 * and standard error only. Arguments take effect from left to right, so whichever of --help and an
 * error comes first decides. The last test makes standard output fail and expects status 1.
 */
#include <string>
#include <vector>

#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

// No window system at all: help must not need one.
const std::vector<std::string> noDisplay = { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" };

// One run that must succeed. Only the start of the output and some whole lines are pinned, so
// other help text can change without touching the table.
struct HelpCase
{
    const char *name;
    const char *program;
    std::vector<std::string> args;
    std::string begins; // how standard output begins
    std::vector<std::string> holds; // lines it holds
};

// A text shorter than head compares as different, so empty output gives false for any head that is
// not empty.
bool startsWith(const std::string &text, const std::string &head)
{
    return text.compare(0, head.size(), head) == 0;
}

} // namespace

TEST(CliHelpTest, HelpAndVersionGoToStandardOutputWithoutADisplay)
{
    // Taken from the build, so a new version number needs no change in the expected texts.
    const std::string version = TOLVANE_VERSION;
    // In "calc --help behind inputs and options", --help comes after one lone input and before an
    // unknown option; neither the missing inputs nor --bogus may turn it into an error. Help for
    // one command begins with that command's own usage line.
    const HelpCase cases[] = {
        { "tolvane --help",
          TOLVANE_PROGRAM,
          { "--help" },
          "usage: tolvane [--] [FILE...]\n       tolvane --help | --version\n\n",
          { "  --version  print the version and exit" } },
        { "tolvane --version after a file",
          TOLVANE_PROGRAM,
          { "a.PT7", "--version" },
          "tolvane " + version + "\n",
          {} },
        { "tolvane-cli --help",
          TOLVANE_CLI,
          { "--help" },
          "usage:\n  tolvane-cli calc [PROMPTS] [--write OUT] IN0 IN1 ... IN13\n",
          { "  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --layout",
            "  tolvane-cli COMMAND --help",
            "  print  print a pay file's report or a W-2 "
            "file's page as a PDF, or list the",
            "Exit status: 0 done; 1 a document or standard output could not be read or" } },
        { "tolvane-cli --version",
          TOLVANE_CLI,
          { "--version" },
          "tolvane-cli " + version + "\n",
          {} },
        { "calc --help",
          TOLVANE_CLI,
          { "calc", "--help" },
          "usage:\n  tolvane-cli calc [PROMPTS] [--write OUT] IN0 IN1 ... IN13\n",
          { "  IN0  straight hours                 IN7   withholding allowances",
            "  IN6  filing status: 1 single,       IN13  pay period: 1 weekly,",
            "  --double-time TEXT     the answer to the Double Time Hours prompt (asked only" } },
        { "calc --help behind inputs and options",
          TOLVANE_CLI,
          { "calc", "--write", "out.PT7", "40", "--help", "--bogus" },
          "usage:\n  tolvane-cli calc [PROMPTS] [--write OUT] IN0 IN1 ... IN13\n",
          {} },
        { "w2 --help",
          TOLVANE_CLI,
          { "w2", "--help" },
          "usage:\n  tolvane-cli w2 PAYFILE...\n",
          { "  --list LISTFILE  sum the pay files that a list file (a W-2 file's NAME.pfl)" } },
        { "print --help",
          TOLVANE_CLI,
          { "print", "--pdf", "out.pdf", "--help" },
          "usage:\n  tolvane-cli print FILE [--comment TEXT] [--date YYYY-MM-DD] --pdf OUT.pdf|-\n",
          { "  --layout           list the page's drawing operations in 0.01-inch units" } },
    };
    // The programs run in this directory, so a file made by the --write or --pdf cases would be
    // found here afterwards.
    TempDir dir;
    for (const HelpCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runProgram(c.program, c.args, dir.root(), noDisplay);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(startsWith(run.out, c.begins)) << run.out;
        // The newline on both sides makes it a whole line, not part of one. The first line has
        // none before it and is covered by begins.
        for (const std::string &line : c.holds)
            EXPECT_NE(run.out.find("\n" + line + "\n"), std::string::npos) << line;
    }
    // Help wrote nothing and opened nothing.
    EXPECT_FALSE(dir.exists("out.PT7"));
    EXPECT_FALSE(dir.exists("out.pdf"));
}

// The expected texts are beginnings only: the message, then the start of the usage.
TEST(CliHelpTest, AWrongCommandLineStillGivesTheUsageOnStandardError)
{
    struct WrongCase
    {
        const char *name;
        const char *program;
        std::vector<std::string> args;
        std::string err;
    };
    // The whole usage, which starts with calc, follows an error in w2 as well, unlike the help of
    // w2 itself.
    const std::string cliUsage = "usage:\n  tolvane-cli calc [PROMPTS] [--write OUT] IN0";
    // The escape character in the second case must come out as the four visible characters \x1b,
    // since a raw one would let an argument control the terminal. In the w2 case "--help" after
    // "--" counts as a pay file, which --list does not allow.
    const WrongCase cases[] = {
        { "an unknown option of tolvane",
          TOLVANE_PROGRAM,
          { "--geometry", "--help" },
          "tolvane: unknown option --geometry\nusage: tolvane [--] [FILE...]\n" },
        { "a control in it",
          TOLVANE_PROGRAM,
          { "--\x1b[2J" },
          "tolvane: unknown option --\\x1b[2J\nusage: tolvane [--] [FILE...]\n" },
        { "an error before --help stands",
          TOLVANE_CLI,
          { "calc", "--bogus", "--help" },
          "tolvane-cli: unknown option --bogus\n" + cliUsage },
        { "--help after a lone -- is an input",
          TOLVANE_CLI,
          { "w2", "--list", "l", "--", "--help" },
          "tolvane-cli: w2 --list takes no pay files\n" + cliUsage },
        { "no command", TOLVANE_CLI, {}, cliUsage },
        { "an unknown command",
          TOLVANE_CLI,
          { "help" },
          "tolvane-cli: unknown command help\n" + cliUsage },
    };
    for (const WrongCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runProgram(c.program, c.args, {}, noDisplay);
        EXPECT_EQ(run.status, 2);
        // Scripts that read standard output must not take an error or the usage for results.
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(startsWith(run.err, c.err)) << run.err;
    }
}

TEST(CliHelpTest, HelpThatCannotBeWrittenFails)
{
    // Writing to /dev/full fails with "No space left on device". The command line itself is right,
    // so the status is 1 and not 2, and no usage follows the message.
    const CliRun cli = runProgram(TOLVANE_CLI, { "--help" }, {}, noDisplay, Stdout::DevFull);
    EXPECT_EQ(cli.status, 1);
    EXPECT_EQ(cli.err, "tolvane-cli: standard output: No space left on device\n");
    const CliRun program =
            runProgram(TOLVANE_PROGRAM, { "--version" }, {}, noDisplay, Stdout::DevFull);
    EXPECT_EQ(program.status, 1);
    EXPECT_EQ(program.err, "tolvane: standard output: No space left on device\n");
}
