/*
 * Checks how tolvane-cli behaves when standard output cannot be written and when an option is
 * repeated. The fixture saves w.PT7 with calc before each test, so w2 and print have a pay file to
 * read and a second save has one to be compared with. The tests then vary either the Stdout kind
 * passed to runCli or the arguments, and compare status and message.
 */
#include <string>
#include <vector>

#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

class CliOutputTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on without w.PT7.
    // Each test has its own fixture object and directory, and the save therefore never meets an
    // existing file.
    void SetUp() override
    {
        const CliRun run = runCli(args({ "calc", "--write", "w.PT7" }, worked), dir.root());
        ASSERT_EQ(run.status, 0) << run.err;
    }

    TempDir dir;
};

// A state of standard output and the whole of standard error expected for it.
struct OutputCase
{
    const char *name;
    Stdout output;
    const char *message;
};

// Each command's results, whatever stands behind standard output: a failed write is
// reported with the system's reason and status 1, never status 0 nor a signal.
TEST_F(CliOutputTest, EveryWriteErrorIsReported)
{
    // The three reasons come from different system errors. With the reader gone, a write also
    // raises SIGPIPE, which ends a process by default, so the program has to outlive it to give
    // status 1.
    const OutputCase outputs[] = {
        { "a full disk", Stdout::DevFull,
          "tolvane-cli: standard output: No space left on device\n" },
        { "a closed standard output", Stdout::Closed,
          "tolvane-cli: standard output: Bad file descriptor\n" },
        { "a reader that went away", Stdout::ReaderGone,
          "tolvane-cli: standard output: Broken pipe\n" },
    };
    const std::vector<std::vector<std::string>> commands = {
        args({ "calc" }, worked),
        { "w2", "w.PT7" },
        { "print", "w.PT7", "--date", "1996-09-05", "--layout" },
    };
    for (const std::vector<std::string> &command : commands) {
        SCOPED_TRACE(command.front());
        // The same command succeeds when its output can be written.
        const CliRun good = runCli(command, dir.root());
        // Shows that the command itself is right, so that the failures below can only come from
        // the output.
        EXPECT_EQ(good.status, 0) << good.err;
        EXPECT_NE(good.out, "");
        for (const OutputCase &c : outputs) {
            SCOPED_TRACE(c.name);
            const CliRun run = runCli(command, dir.root(), {}, c.output);
            EXPECT_EQ(run.status, 1);
            // The entire text is compared, so the failure must be reported once and without the
            // usage.
            EXPECT_EQ(run.err, c.message);
        }
    }
}

// The save is its own work: it is made even when the results could not be shown.
TEST_F(CliOutputTest, ASaveIsMadeWhenTheResultsCannotBeShown)
{
    const CliRun run = runCli(args({ "calc", "--write", "full.PT7" }, worked), dir.root(), {},
                              Stdout::DevFull);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tolvane-cli: standard output: No space left on device\n");
    // w.PT7 was saved from the same inputs with a working output, so equal bytes mean the failed
    // output cost the save nothing.
    EXPECT_EQ(dir.read("full.PT7"), dir.read("w.PT7"));
}

// The option expected in the message, and a command line that gives it twice.
struct RepeatedCase
{
    const char *option;
    std::vector<std::string> args;
};

TEST_F(CliOutputTest, ARepeatedOptionIsAWrongCommandLine)
{
    const std::string pdf = dir.path("a.pdf");
    // Giving the same value again is refused too, and so is an empty second answer, as for
    // --double-time. A check for differing or non-empty values would let these pass.
    const std::vector<RepeatedCase> cases = {
        { "--file", { "calc", "--file", "w.PT7", "--file", "w.PT7" } },
        { "--write", args({ "calc", "--write", "a.PT7", "--write", "b.PT7" }, worked) },
        { "--other-pay", args({ "calc", "--other-pay", "1", "--other-pay", "1" }, worked) },
        { "--holiday-worked",
          args({ "calc", "--holiday-worked", "1", "--holiday-worked", "2" }, worked) },
        { "--double-time", args({ "calc", "--double-time", "1", "--double-time", "" }, worked) },
        { "--list", { "w2", "--list", "l.pfl", "--list", "l.pfl" } },
        { "--comment", { "print", "w.PT7", "--layout", "--comment", "a", "--comment", "b" } },
        { "--date",
          { "print", "w.PT7", "--layout", "--date", "1996-09-05", "--date", "1996-09-05" } },
        { "--layout", { "print", "w.PT7", "--layout", "--layout" } },
        { "--pdf", { "print", "w.PT7", "--pdf", pdf, "--pdf", pdf } },
    };
    // Gives --list a real list file, so a missing file cannot be the reason for the refusal.
    dir.write("l.pfl", "w.PT7 ");
    for (const RepeatedCase &c : cases) {
        SCOPED_TRACE(c.option);
        const CliRun run = runCli(c.args, dir.root());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The match is tied to position 0, so the message must come first, directly followed by
        // the usage.
        EXPECT_EQ(run.err.rfind("tolvane-cli: option " + std::string(c.option)
                                        + " is given twice\nusage:\n",
                                0),
                  0u)
                << run.err;
    }
    // The repeated option must be noticed before any work starts: neither the first nor the second
    // output name may have been created.
    EXPECT_FALSE(dir.exists("a.PT7"));
    EXPECT_FALSE(dir.exists("b.PT7"));
    EXPECT_FALSE(dir.exists("a.pdf"));
}

} // namespace
