#include <cstring>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/include/typedef.h"
#include "tests/cli/run.h"
#include "tests/core/support.h"

namespace {

// True when text holds a byte that a terminal takes as a control (C0 but the line breaks
// that end each line, DEL, or the first byte of a C1 control in UTF-8).
bool holdsRawControl(const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f)
            return true;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
            && static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    }
    return false;
}

struct NameCase
{
    const char *why;
    std::string name;
    std::string shown;
};

// Names are bytes: each is shown so that it cannot drive the terminal, and a name that is
// well-formed text without controls is shown as it is.
const std::vector<NameCase> names = {
    { "escape and line break", "a\x1b[31mred\nx.PT7", "a\\x1b[31mred\\nx.PT7" },
    { "tab and carriage return", "t\tr\r.PT7", "t\\tr\\r.PT7" },
    { "backslash", "back\\slash.PT7", "back\\\\slash.PT7" },
    { "DEL", "d\x7f.PT7", "d\\x7f.PT7" },
    { "a C1 control in UTF-8",
      "c\xc2\x9b"
      "2J.PT7",
      "c\\xc2\\x9b2J.PT7" },
    { "no UTF-8", "\xff\xfe.PT7", "\\xff\\xfe.PT7" },
    { "an overlong slash", "\xc0\xaf.PT7", "\\xc0\\xaf.PT7" },
    { "letters beyond ASCII", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.PT7",
      "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80.PT7" },
};

TEST(CliText, FileNamesInMessagesAreEscaped)
{
    TempDir dir;
    for (const NameCase &c : names) {
        SCOPED_TRACE(c.why);
        // Missing: the open error names the file.
        const CliRun missing = runCli({ "calc", "--file", c.name }, dir.root());
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(
                missing.err.rfind("tolvane-cli: " + c.shown + ": Error opening file, retry ?: ", 0),
                0u)
                << missing.err;
        EXPECT_FALSE(holdsRawControl(missing.err)) << missing.err;
        EXPECT_EQ(missing.err.find('\n'), missing.err.size() - 1) << missing.err;

        // Not a document; then a W-2 document where a pay file is wanted.
        dir.write(c.name, "hello");
        EXPECT_EQ(runCli({ "calc", "--file", c.name }, dir.root()).err,
                  "tolvane-cli: " + c.shown + ": This is not a Tolvane file !\n");
        dir.write(c.name, "tolvanew2 ");
        EXPECT_EQ(runCli({ "calc", "--file", c.name }, dir.root()).err,
                  "tolvane-cli: " + c.shown + ": not a pay file\n");
        EXPECT_EQ(runCli({ "w2", c.name }, dir.root()).err,
                  "tolvane-cli: " + c.shown + ": not a pay file\n");
    }
}

// A received list file is the likeliest carrier of a hostile name.
TEST(CliText, NamesFromAListFileAreEscaped)
{
    TempDir dir;
    dir.write("w\x1b[2J.PT7", "tolvanew2 ");
    dir.write("year.pfl", "nope\x1b]0;title\x07.PT7 w\x1b[2J.PT7 ");
    const CliRun run = runCli({ "w2", "--list", "year.pfl" }, dir.root());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Fed_Wage\t0.00\n"), std::string::npos);
    EXPECT_EQ(run.err.rfind(
                      "tolvane-cli: nope\\x1b]0;title\\x07.PT7: Error opening file, retry ?: ", 0),
              0u)
            << run.err;
    EXPECT_NE(run.err.find("\ntolvane-cli: w\\x1b[2J.PT7: not a pay file\n"), std::string::npos)
            << run.err;
    EXPECT_FALSE(holdsRawControl(run.err)) << run.err;

    const CliRun list = runCli({ "w2", "--list", "l\x1b[2J\n.pfl" }, dir.root());
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.err.rfind("tolvane-cli: l\\x1b[2J\\n.pfl: Error opening file, retry ?", 0), 0u)
            << list.err;
    EXPECT_FALSE(holdsRawControl(list.err)) << list.err;
}

TEST(CliText, PrintMessagesAndArgumentsEchoedAreEscaped)
{
    TempDir dir;
    const CliRun missing = runCli({ "print", "gone\x1b[2J\n.PT7", "--layout" }, dir.root());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.rfind("tolvane-cli: gone\\x1b[2J\\n.PT7: Error opening file, retry ?", 0),
              0u)
            << missing.err;

    ASSERT_EQ(runCli(args({ "calc", "--write", "w.PT7" }, worked), dir.root()).status, 0);
    const CliRun pdf = runCli({ "print", "w.PT7", "--pdf", "no\x1b[2J\nsuch/x.pdf" }, dir.root());
    EXPECT_EQ(pdf.status, 1);
    EXPECT_EQ(pdf.err.rfind("tolvane-cli: no\\x1b[2J\\nsuch/x.pdf: 'Tolvane' not printed.", 0), 0u)
            << pdf.err;

    const CliRun option = runCli({ "calc", "--\x1b[2J" }, dir.root());
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err.rfind("tolvane-cli: unknown option --\\x1b[2J\nusage:", 0), 0u)
            << option.err;
    const CliRun date = runCli({ "print", "w.PT7", "--layout", "--date", "\x1b[2J" }, dir.root());
    EXPECT_EQ(date.status, 2);
    EXPECT_EQ(date.err.rfind("tolvane-cli: not a date (YYYY-MM-DD): \\x1b[2J\nusage:", 0), 0u)
            << date.err;
}

// The layout writes its own escapes for TAB, line break, carriage return and backslash; the
// other controls a document holds are escaped too, and nothing is escaped twice.
TEST(CliText, TheLayoutEscapesEveryControlOfADocument)
{
    TempDir dir;
    TTransferBuffer3 record {};
    std::strcpy(record.Control_Number, "\x1b[2J\\\x7f");
    std::strcpy(record.Empe_FName, "Ma\tra\x01");
    const std::string w2 = dir.write("w2.PT7", W2FileBytes(record));
    const CliRun run = runCli({ "print", w2, "--layout" });
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(holdsRawControl(run.out));
    EXPECT_NE(run.out.find("\ntext\t2\t-10\t    \\x1b[2J\\\\\\x7f\n"), std::string::npos)
            << run.out;
    EXPECT_NE(run.out.find("\tMa\\tra\\x01"), std::string::npos) << run.out;

    ASSERT_EQ(runCli(args({ "calc", "--write", "w.PT7" }, worked), dir.root()).status, 0);
    const CliRun report =
            runCli({ "print", "w.PT7", "--comment", "a\x1b[2J\x07z", "--layout" }, dir.root());
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_NE(report.out.find("\ntext\t20\t-470\ta\\x1b[2J\\x07z\n"), std::string::npos)
            << report.out;
    EXPECT_FALSE(holdsRawControl(report.out));
}

struct CommentCase
{
    const char *why;
    std::string text;
    // The comment as the layout shows it, or else the wrong command line's message.
    std::string shown;
    const char *message;
};

// Overlong forms, surrogates and code points past U+10FFFF are no characters; every
// well-formed length is one.
TEST(CliText, ACommentMustBeWellFormedUtf8)
{
    TempDir dir;
    ASSERT_EQ(runCli(args({ "calc", "--write", "w.PT7" }, worked), dir.root()).status, 0);
    const char *malformed = "a comment must be valid UTF-8";
    const std::vector<CommentCase> cases = {
        { "two bytes", "caf\xc3\xa9", "caf\xc3\xa9", nullptr },
        { "three bytes", "5 \xe2\x82\xac", "5 \xe2\x82\xac", nullptr },
        { "the trade mark sign", "\xe2\x84\xa2", "\xe2\x84\xa2", nullptr },
        { "four bytes: a character, but not one of Windows-1252", "\xf0\x9f\x98\x80", "",
          "a comment holds only characters of Windows-1252" },
        { "an overlong NUL",
          "ab\xc0\x80"
          "cd",
          "", malformed },
        { "an overlong letter", "\xc1\xa1", "", malformed },
        { "an overlong e acute in three bytes", "\xe0\x83\xa9", "", malformed },
        { "an overlong euro sign in four bytes", "\xf0\x82\x82\xac", "", malformed },
        { "a high surrogate", "\xed\xa0\x80", "", malformed },
        { "a low surrogate", "\xed\xbf\xbf", "", malformed },
        { "U+110000", "\xf4\x90\x80\x80", "", malformed },
        { "a lead byte past F4", "\xf8\x80\x81\xa9", "", malformed },
        { "a sequence cut short", "x\xe2\x82", "", malformed },
        { "a lone continuation byte", "x\x80", "", malformed },
    };
    for (const CommentCase &c : cases) {
        SCOPED_TRACE(c.why);
        const CliRun run =
                runCli({ "print", "w.PT7", "--layout", "--comment", c.text }, dir.root());
        if (!c.message) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.out.find("\ntext\t20\t-470\t" + c.shown + "\n"), std::string::npos);
        } else {
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.rfind("tolvane-cli: " + std::string(c.message) + "\nusage:", 0), 0u)
                    << run.err;
        }
    }
}

struct InputCase
{
    const char *why;
    std::string text;
    const char *straightPay;
};

// In a typed text an ill-formed piece is a character the number grammar stops at, as at any
// other non-digit; it never reads as the digit it would spell.
TEST(CliText, AnInputReadsUpToItsFirstIllFormedPiece)
{
    const std::vector<InputCase> cases = {
        { "an overlong zero in two bytes", "4\xc0\xb0", "Straight Pay\t40.00\n" },
        { "an overlong zero in three bytes", "4\xe0\x80\xb0", "Straight Pay\t40.00\n" },
        { "an overlong zero in four bytes", "4\xf0\x80\x80\xb0", "Straight Pay\t40.00\n" },
        { "a zero behind a lead byte past F4", "4\xf8\x80\x80\xb0", "Straight Pay\t40.00\n" },
        { "a surrogate", "4\xed\xa0\xb0", "Straight Pay\t40.00\n" },
        { "past U+10FFFF", "4\xf4\x90\x80\xb0", "Straight Pay\t40.00\n" },
        { "a well-formed four-byte character",
          "4\xf0\x9f\x98\x80"
          "0",
          "Straight Pay\t40.00\n" },
        { "nine characters, one of them four bytes",
          "40.\xf0\x9f\x98\x80"
          "12345",
          "Straight Pay\t400.00\n" },
    };
    for (const InputCase &c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<std::string> inputs = worked;
        inputs[0] = c.text;
        const CliRun run = runCli(args({ "calc" }, inputs));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.straightPay), std::string::npos) << run.out;
    }

    // A prompt's text is read by the same rule.
    const CliRun prompt = runCli(args({ "calc", "--other-pay", "1\xc0\xb0" }, worked));
    EXPECT_EQ(prompt.status, 0) << prompt.err;
    EXPECT_NE(prompt.out.find("Other Pay\t01.00\n"), std::string::npos) << prompt.out;
}

} // namespace
