/*
 * Runs the tool's print command on documents written to a temporary folder and checks exit status,
 * standard output, messages and files left behind. With --layout the drawing operations come out
 * as lines of tab-separated text, which the tests compare whole with golden files or search with
 * the line helpers. With --pdf they look at the PDF's opening and closing marks instead. Status 1
 * stands for a document or an output that failed, status 2 for a wrong command line. The fixture
 * supplies the folder and the two kinds of document, a pay file and a W-2 file.
 */
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/file.h"
#include "core/include/typedef.h"
#include "tests/cli/run.h"
#include "tests/core/golden.h"
#include "tests/core/support.h"

namespace {

// A newline at the very end adds no empty line, while empty lines in between are kept.
std::vector<std::string> linesOf(const std::string &out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The tab is part of the match, so a longer word that begins with kind is not taken. The lines
// keep their order, which lets a test ask for the second text drawn.
std::vector<std::string> linesStarting(const std::string &out, const std::string &kind)
{
    std::vector<std::string> found;
    for (const std::string &line : linesOf(out))
        if (line.rfind(kind + "\t", 0) == 0)
            found.push_back(line);
    return found;
}

// Compares whole lines: an expected "10.12" is not satisfied by "10.125".
bool hasLine(const std::string &out, const std::string &line)
{
    for (const std::string &l : linesOf(out))
        if (l == line)
            return true;
    return false;
}

// GoogleTest builds a new fixture object for each test, so the tests share no folder and can reuse
// file names such as w.PT7.
class CliPrintTest : public ::testing::Test
{
protected:
    // The worked example's pay file, saved by calc.
    std::string workedExample()
    {
        // The file name is relative, so calc has to run in dir's root for the returned path to be
        // right. The inputs follow the order of payNames: 40 straight and 5 overtime hours, a wage
        // of 10, status 1, one allowance, state 3 %, local 1 %, pay period 1.
        const CliRun run = runCli({ "calc", "--write", "w.PT7", "40", "5", "0", "0", "10", "0", "1",
                                    "1", "0", "0", "3", "1", "0", "1" },
                                  dir.root());
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a string.
        EXPECT_EQ(run.status, 0) << run.err;
        return dir.path("w.PT7");
    }

    std::string w2File()
    {
        // The braces clear the whole record, so fields not filled below are empty texts.
        TTransferBuffer3 record {};
        std::strcpy(record.Control_Number, "C1");
        std::strcpy(record.Fed_Wage, "1234.50");
        std::strcpy(record.Empe_FName, "Mara");
        std::strcpy(record.Empe_LName, "Ostrander");
        return dir.write("mara.PT7", W2FileBytes(record));
    }

    TempDir dir;
};

// The worked example's report with a comment of two lines, every operation in drawing order.
TEST_F(CliPrintTest, TheWorkedExampleReportsLayout)
{
    // The fixed date keeps the output the same from day to day, which a comparison with a stored
    // file needs.
    const CliRun run = runCli({ "print", workedExample(), "--date", "1996-09-05", "--comment",
                                "Week 36: forty hours and five of overtime at 10.00; state 3 %, "
                                "local 1 %. Caf\xc3\xa9 on the house.",
                                "--layout" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GoldenFile("report-worked-example.layout"));
}

TEST_F(CliPrintTest, WithoutADateTheReportShowsToday)
{
    const CliRun run = runCli({ "print", workedExample(), "--layout" });
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> texts = linesStarting(run.out, "text");
    // Fatal, since texts[1], the date, is read next.
    ASSERT_GE(texts.size(), 2u);
    // "DD MON YYYY " with a two-digit day and a month name of the table.
    const std::string prefix = "text\t675\t-15\t";
    ASSERT_EQ(texts[1].rfind(prefix, 0), 0u) << texts[1];
    const std::string date = texts[1].substr(prefix.size());
    // The test for empty is needed: find_first_not_of() gives npos for an empty text too.
    const auto digits = [](const std::string &s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    std::istringstream fields(date);
    std::string day, month, year;
    fields >> day >> month >> year;
    EXPECT_TRUE(digits(day) && day.size() == 2) << date;
    const std::vector<std::string> months = { "JAN", "FEB", "MAR",  "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEPT", "OCT", "NOV", "DEC" };
    EXPECT_NE(std::find(months.begin(), months.end(), month), months.end()) << date;
    EXPECT_TRUE(digits(year) && year.size() == 4) << date;
    // Reading with >> skips any run of blanks, so the date is put together again to prove single
    // blanks and the one at the end. Only the form is checked and not the day itself, so a run
    // across midnight still passes.
    EXPECT_EQ(date, day + " " + month + " " + year + " ");
}

// The inputs pass through the worksheet's texts: the pay period is cut at its point, a value
// the worksheet cannot show keeps its value (the report shows its own stars, never 0.00);
// the results stay as the file holds them.
TEST_F(CliPrintTest, AFilesInputsPassThroughTheWorksheet)
{
    // The positions are those of payNames: 0 straight hours, 4 hourly wage, 13 pay period, 24
    // gross pay, 25 net pay. The rest stay 0.
    double values[29] = {};
    values[0] = 123456789;
    values[4] = 10.125;
    values[13] = 2.5;
    values[25] = 1234567;
    values[24] = 0.05;
    const std::string path = dir.write("odd.PT7", PayFileBytes(values));
    const CliRun run = runCli({ "print", path, "--date", "1996-09-05", "--layout" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(hasLine(run.out, "text\t20\t-110\t 1. Straight Hours - ********"));
    // 10.125 is exact in binary, so its second decimal is a true tie, and this line pins down that
    // it becomes 10.12 and not 10.13.
    EXPECT_TRUE(hasLine(run.out, "text\t20\t-250\t 5. Hourly Rate - 10.12"));
    EXPECT_TRUE(hasLine(run.out, "text\t20\t-410\t12. Pay Period - 2.00"));
    // A value below 1 is drawn without a zero before its point.
    EXPECT_TRUE(hasLine(run.out, "text\t500\t-370\t23. Gross Pay - .05"));
    EXPECT_TRUE(hasLine(run.out, "text\t500\t-390\t24. Net Pay - ********"));
}

TEST_F(CliPrintTest, TheCommentIsBrokenEscapedAndDecoded)
{
    const std::string path = workedExample();
    // The literal is split before the 5 because a hex escape takes in every hex digit that
    // follows: "\xac5" would be one escape.
    const CliRun run = runCli({ "print", path, "--date", "1997-01-07", "--comment",
                                "Caf\xc3\xa9 \xe2\x82\xac"
                                "5\ttab\\back\nnew line",
                                "--layout" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(hasLine(run.out, "text\t675\t-15\t07 JAN 1997 "));
    // Tab, backslash and newline inside a text come out as two characters each, so an operation
    // stays on one line and its tabs still separate its fields.
    EXPECT_TRUE(hasLine(run.out,
                        "text\t20\t-470\tCaf\xc3\xa9 \xe2\x82\xac"
                        "5\\ttab\\\\back\\nnew line"));

    std::string comment;
    // 15 times 10 characters make 150, which the report breaks into lines of 60, 60 and 30, each
    // placed 20 lower than the one before.
    for (int k = 0; k < 15; ++k)
        comment += "abcdefghi ";
    const CliRun three = runCli({ "print", path, "--comment", comment, "--layout" });
    ASSERT_EQ(three.status, 0) << three.err;
    EXPECT_TRUE(hasLine(three.out, "text\t20\t-470\t" + comment.substr(0, 60)));
    EXPECT_TRUE(hasLine(three.out, "text\t20\t-490\t" + comment.substr(60, 60)));
    EXPECT_TRUE(hasLine(three.out, "text\t20\t-510\t" + comment.substr(120)));
}

// A W-2 file's page: the four copies with the fields as the file holds them, padded. The
// comment and the date are taken without a word and shown nowhere.
TEST_F(CliPrintTest, AW2PageListsItsFourCopies)
{
    // This W-2 file's name ends in .w2 while the one from w2File() ends in .PT7, and print takes
    // both.
    const std::string path = dir.write("ostrander.w2", GoldenFile("ostrander.w2"));
    const CliRun run =
            runCli({ "print", path, "--comment", "ignored", "--date", "1996-09-05", "--layout" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, GoldenFile("w2-ostrander.layout"));
}

TEST_F(CliPrintTest, WritesAOnePagePdfOverAnOldOne)
{
    // The old content makes the check below meaningful: "%PDF-" must stand at offset 0, so the
    // text has to be replaced and not added to.
    const std::string pdf = dir.write("report.pdf", "an old file");
    const CliRun run = runCli({ "print", workedExample(), "--pdf", pdf });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    const std::string bytes = dir.read("report.pdf");
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);

    // Even where a display is named, none is used.
    const CliRun w2 = runCli({ "print", w2File(), "--pdf", dir.path("w2.pdf") }, {},
                             { "DISPLAY=:99", "QT_QPA_PLATFORM=xcb" });
    EXPECT_EQ(w2.status, 0) << w2.err;
    EXPECT_EQ(dir.read("w2.pdf").rfind("%PDF-", 0), 0u);
}

TEST_F(CliPrintTest, APdfThatCannotBeWrittenFails)
{
    // The command line itself is right, and only the missing folder stops the PDF, hence status 1
    // and not 2.
    const CliRun run = runCli({ "print", workedExample(), "--pdf", dir.path("no/such/dir.pdf") });
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("'Tolvane' not printed. Error encountered during print."),
              std::string::npos)
            << run.err;
}

TEST_F(CliPrintTest, DocumentsThatCannotBePrinted)
{
    const std::string other = dir.write("notes.txt", "shopping list: eggs");
    const CliRun notTolvane = runCli({ "print", other, "--layout" });
    EXPECT_EQ(notTolvane.status, 1);
    EXPECT_EQ(notTolvane.out, "");
    EXPECT_NE(notTolvane.err.find("This is not a Tolvane file !"), std::string::npos)
            << notTolvane.err;

    // A document that cannot be opened must not leave an empty or partial PDF behind.
    const CliRun missing = runCli({ "print", dir.path("missing.PT7"), "--pdf", dir.path("m.pdf") });
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Error opening file, retry ?"), std::string::npos) << missing.err;
    EXPECT_FALSE(dir.exists("m.pdf"));
}

// One command line to try: the options are added after "print <path> --layout", and name labels a
// failure.
struct CommandLineCase
{
    const char *name;
    std::vector<std::string> options;
    int status;
};

TEST_F(CliPrintTest, CommandLineRules)
{
    const std::string path = workedExample();
    // 179 characters is the longest comment taken, and 180 is the first length refused.
    const std::string c179(179, 'x');
    const std::string c180(180, 'x');
    // 179 characters but 358 bytes in UTF-8, which shows that the limit counts characters.
    std::string e179;
    for (int k = 0; k < 179; ++k)
        e179 += "\xc3\xa9";
    // 1900 divides by 100 but not by 400, so it is no leap year, while 1996 is. "\xc4\x80" is
    // U+0100, which Windows-1252 lacks. "\xc2\x81" is U+0081, whose byte that code page leaves
    // undefined. "\xff" can occur nowhere in UTF-8. The "b" stands in a literal of its own because
    // it is a hex digit too.
    const std::vector<CommandLineCase> cases = {
        { "a leap day", { "--date", "1996-02-29" }, 0 },
        { "the last day of the year", { "--date", "2026-12-31" }, 0 },
        { "no leap day in 1900", { "--date", "1900-02-29" }, 2 },
        { "no 30 February", { "--date", "1996-02-30" }, 2 },
        { "no 31 April", { "--date", "1996-04-31" }, 2 },
        { "no month 13", { "--date", "1996-13-01" }, 2 },
        { "no day 0", { "--date", "1996-09-00" }, 2 },
        { "no year 0", { "--date", "0000-01-01" }, 2 },
        { "two-digit year", { "--date", "96-09-05" }, 2 },
        { "no leading zeros", { "--date", "1996-9-5" }, 2 },
        { "not a date", { "--date", "yesterday" }, 2 },
        { "a date needs a value", { "--date" }, 2 },
        { "179 characters", { "--comment", c179 }, 0 },
        { "180 characters", { "--comment", c180 }, 2 },
        { "179 characters of two bytes each", { "--comment", e179 }, 0 },
        { "a character outside Windows-1252", { "--comment", "\xc4\x80" }, 2 },
        { "a byte Windows-1252 leaves undefined",
          { "--comment",
            "a\xc2\x81"
            "b" },
          2 },
        { "no valid UTF-8", { "--comment", "a\xff" }, 2 },
        { "an unknown option", { "--copies", "2" }, 2 },
    };
    for (const CommandLineCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = { "print", path, "--layout" };
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        // A refused command line must leave standard output empty, so that a script reading it
        // gets no half layout.
        if (c.status == 2) {
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find("usage:"), std::string::npos);
        }
    }

    // These four pin down the counts: one of --layout and --pdf, not neither or both, and one
    // document, not none or two.
    EXPECT_EQ(runCli({ "print", path }).status, 2);
    EXPECT_EQ(runCli({ "print", path, "--layout", "--pdf", dir.path("x.pdf") }).status, 2);
    EXPECT_EQ(runCli({ "print", "--layout" }).status, 2);
    EXPECT_EQ(runCli({ "print", path, path, "--layout" }).status, 2);
    // A wrong command line is found before the document is read.
    EXPECT_EQ(runCli({ "print", dir.path("missing"), "--layout", "--date", "1996-02-30" }).status,
              2);
}

// A PDF never replaces the document it prints, by its own name or another link to it: a
// wrong command line, and the document stays as it was.
TEST_F(CliPrintTest, APdfOverTheDocumentItselfIsAWrongCommandLine)
{
    const std::string path = workedExample();
    const std::string before = dir.read("w.PT7");
    // A hard link is the same file under a second name, so comparing paths as text would not
    // discover it.
    ASSERT_EQ(link(path.c_str(), dir.path("same.PT7").c_str()), 0);
    // The same document three ways: its full path, its other link, and a name relative to the
    // folder the command runs in.
    for (const std::string &out : { path, dir.path("same.PT7"), std::string("w.PT7") }) {
        SCOPED_TRACE(out);
        const CliRun run = runCli({ "print", path, "--pdf", out }, dir.root());
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("tolvane-cli: --pdf names the document being printed\nusage:\n", 0),
                  0u)
                << run.err;
        // Checked after each run, since merely opening the file for writing could already have
        // emptied it.
        EXPECT_EQ(dir.read("w.PT7"), before);
    }
}

// A PDF onto a FIFO fails and leaves the FIFO as it was, nobody waiting on it; "-" writes the
// PDF to standard output.
TEST_F(CliPrintTest, APdfGoesOnlyIntoAFileOrToStandardOutput)
{
    const std::string document = workedExample();
    const std::string fifo = dir.path("pipe");
    // Opening a FIFO to write normally waits until somebody reads it. Nobody does here, so a print
    // that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const CliRun onFifo = runCli({ "print", document, "--pdf", fifo });
    EXPECT_EQ(onFifo.status, 1);
    EXPECT_EQ(onFifo.err,
              "tolvane-cli: " + fifo
                      + ": 'Tolvane' not printed. Error encountered during print.: it "
                        "is not a regular file\n");
    struct stat st;
    // lstat() looks at the name itself, so a FIFO replaced by a file or a link would show.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // Run in the temporary folder, so that a file wrongly created under the name "-" would appear
    // in the listing below.
    const CliRun toOutput = runCli({ "print", document, "--pdf", "-" }, dir.root());
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.err, "");
    EXPECT_EQ(toOutput.out.rfind("%PDF-", 0), 0u);
    EXPECT_NE(toOutput.out.find("%%EOF"), std::string::npos);
    EXPECT_EQ(dir.names(), (std::vector<std::string> { "pipe", "w.PT7" }));
}

// As two users of one machine (root's tests only): B's link in a sticky shared folder,
// pointing at another file of A's, is not followed by A's print --pdf; A's file stays as it
// was.
TEST_F(CliPrintTest, APdfDoesNotFollowAnotherUsersLinkInASharedFolder)
{
    // Both chown() to another user and the change of user in the child need root.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can act as two users";
    constexpr unsigned userA = 50001;
    constexpr unsigned userB = 50002;
    // A and B are not the folder's owner and need leave to pass through it to the files inside.
    chmod(dir.root().c_str(), 0755);
    const std::string document = workedExample();
    const std::string other = dir.write("other.PT7", "tolvane  1.000000 ");
    ASSERT_EQ(chown(document.c_str(), userA, userA), 0);
    ASSERT_EQ(chown(other.c_str(), userA, userA), 0);
    const std::string shared = dir.path("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
    // mkdir() takes the umask's bits off the mode, so the mode is set once more to let B write
    // here.
    chmod(shared.c_str(), 01777);
    // B plants the link as a child of B's own.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. _exit() ends the child without running the test program's exit handlers or
        // writing out its copied buffers.
        if (setresgid(userB, userB, userB) != 0 || setresuid(userB, userB, userB) != 0)
            _exit(1);
        _exit(symlink(other.c_str(), (shared + "/report.pdf").c_str()) == 0 ? 0 : 1);
    }
    int status = 0;
    // Waiting makes sure that the link is in place before print runs, and the status tells whether
    // it was made.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const CliRun run = runCliAs(userA, { "print", document, "--pdf", shared + "/report.pdf" });
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "tolvane-cli: " + shared
                      + "/report.pdf: 'Tolvane' not printed. Error encountered during "
                        "print.: the symbolic link "
                      + shared
                      + "/report.pdf belongs to another user of a shared folder and is not "
                        "followed\n");
    // A owns this file, so ordinary permissions would have let the write through. Its unchanged
    // content shows that the link was not followed.
    EXPECT_EQ(dir.read("other.PT7"), "tolvane  1.000000 ");
}

} // namespace
