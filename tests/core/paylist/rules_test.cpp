/*
 * Checks the rules of a file list: which names a pattern takes, how names are ordered, how a long
 * path is shortened, and how the box keeps its entries and selection. The first three run over
 * tables, and SCOPED_TRACE adds the row's name to a failure. The box tests rest on the order,
 * since the positions they expect follow from PayListLess.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/paylist.h"

namespace {

struct PatternCase
{
    const char *name;
    const char *pattern;
    const char *file;
    bool matches;
};

// The backtracking rows need the star to try more than one length. In "xaxxb" the second star must
// take "xx" before the b fits; in "xaxxbc" a c is left over for every choice, so the match fails.
// A "?" counts characters, not bytes: \xc3\xa9 is one UTF-8 character.
constexpr PatternCase patternCases[] = {
    { "all files take a name without a dot", "*.*", "noext", true },
    { "a lone star takes a name without a dot", "*", "noext", true },
    { "all files take a name with two dots", "*.*", "jan.96.pt7", true },
    { "letters match without regard to case", "*.pt7", "JAN.PT7", true },
    { "the extension must end the name", "*.PT7", "jan.pt7.bak", false },
    { "the extension is not a prefix", "*.PT7", "jan.pt", false },
    { "a question mark is one character", "?.pt7", "a.pt7", true },
    { "a question mark is not two", "?.pt7", "ab.pt7", false },
    { "a question mark is not none", "?.pt7", ".pt7", false },
    { "a question mark takes a two-byte character", "?.pt7", "\xc3\xa9.pt7", true },
    { "an empty extension after a prefix", "A*.*", "abc", true },
    { "stars backtrack", "*a*b", "xaxxb", true },
    { "stars backtrack but the end must match", "*a*b", "xaxxbc", false },
    { "brackets stand for themselves", "[a].pt7", "[a].pt7", true },
    { "brackets are no set", "[a].pt7", "a.pt7", false },
    { "a plain name matches itself only", "JAN.PT7", "jan.pt7", true },
    { "a plain name is not a prefix", "JAN.PT7", "jan.pt77", false },
};

TEST(PayListPattern, MatchesWithStarAndQuestionMarkWithoutRegardToCase)
{
    for (const PatternCase &c : patternCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchesPattern(c.pattern, c.file), c.matches);
    }
}

// The direction of folding matters for "_x": the underscore is 0x5F, after "Z" (0x5A) but before
// "z" (0x7A), so it precedes "Zed" just when letters fold to lower case.
struct OrderCase
{
    const char *name;
    const char *first;
    const char *second;
};

// Each row: first sorts strictly before second.
constexpr OrderCase orderCases[] = {
    { "letters fold to lower case", "a.pt7", "B.pt7" },
    { "capitals fold too", "A.pt7", "b.pt7" },
    { "equal folded names go by their bytes", "JAN.PT7", "jan.pt7" },
    { "a name before its longer forms", "jan", "Jan.pt7" },
    { "a dot before digits", "b.pt7", "B2.pt7" },
    { "the parent entry before the subdirectories", "[..]", "[acme]" },
    { "an underscore before folded letters", "_x", "Zed" },
    { "eight-bit bytes after ASCII", "zz", "\xc3\xa9" },
};

// Both directions are asked because a sort needs a strict order: two names may not each precede
// the other, and a name may not precede itself.
TEST(PayListOrder, SortsWithoutRegardToCaseTiesByBytes)
{
    for (const OrderCase &c : orderCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PayListLess(c.first, c.second));
        EXPECT_FALSE(PayListLess(c.second, c.first));
    }
    EXPECT_FALSE(PayListLess("jan.pt7", "jan.pt7"));
}

struct LabelCase
{
    const char *name;
    const char *path;
    const char *label;
};

// A shortened label is 2 bytes, three dots and 16 bytes, which makes 21 again, the longest path
// shown whole.
constexpr LabelCase labelCases[] = {
    { "the root", "/", "/" },
    { "21 bytes are shown whole", "/home/payroll/clients", "/home/payroll/clients" },
    { "22 bytes are cut to 21", "/home/payroll/clients1", "/h...payroll/clients1" },
    { "a long path keeps its last 16 bytes", "/srv/payroll/clients/acme/1996",
      "/s...lients/acme/1996" },
};

TEST(PayListLabel, ShowsTheFirstTwoAndLastSixteenBytesOfALongPath)
{
    for (const LabelCase &c : labelCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DirectoryLabel(c.path), c.label);
    }
}

TEST(PayListBox, FindsTheFirstEntryBeginningWithATextWithoutRegardToCase)
{
    PayListBox box;
    for (const char *name : { "JAN.PT7", "feb.pt7", "A.PT7", "a.pt" })
        box.add(name);
    EXPECT_EQ(box.entries(), (std::vector<std::string> { "a.pt", "A.PT7", "feb.pt7", "JAN.PT7" }));

    // "a.pt" begins entries 0 and 1 once folded, and the lower position wins. "A.PT7" passes over
    // entry 0, which is shorter than the text sought.
    EXPECT_EQ(box.findPrefix("a.pt"), 0);
    EXPECT_EQ(box.findPrefix("A.PT7"), 1);
    EXPECT_EQ(box.findPrefix("jan"), 3);
    EXPECT_EQ(box.findPrefix("jan.pt77"), -1);
    EXPECT_EQ(box.findPrefix("mar"), -1);
}

TEST(PayListBox, TheSelectedEntryStaysSelectedUntilItIsRemoved)
{
    PayListBox box;
    box.add("m");
    box.select(0);
    // "a" sorts before "m", so the selected entry moves from position 0 to 1, and back to 0 when
    // "a" is removed. The selection has to follow the entry, not the number.
    box.add("a");
    EXPECT_EQ(box.selectedText(), "m");
    box.remove(0);
    EXPECT_EQ(box.selectedText(), "m");
    box.remove(box.selection());
    EXPECT_EQ(box.selection(), -1);
    EXPECT_EQ(box.selectedText(), "");

    box.add("x");
    box.select(5);
    EXPECT_EQ(box.selection(), -1);
}

// The names of a big folder are sorted by their first eight folded bytes before whole: the
// order must stay PayListLess's where those bytes tie or a name ends within them.
TEST(PayListBox, AssignSortsAsTheBoxesOrderNames)
{
    PayListBox box;
    // Four names share the folded start "payroll-", so their later bytes decide; three of those
    // fold alike throughout and go by raw bytes, capitals first. "Payroll" ends after seven bytes
    // and must precede them.
    box.assign({ "payroll-b.pt7", "\xc3\xa9", "payrolL-a.pt7", "Payroll", "[..]", "zz",
                 "PAYROLL-a.pt7", "pay", "payroll", "[-x]", "PAYROLL-A.pt7" });
    EXPECT_EQ(box.entries(),
              (std::vector<std::string> { "[-x]", "[..]", "pay", "Payroll", "payroll",
                                          "PAYROLL-A.pt7", "PAYROLL-a.pt7", "payrolL-a.pt7",
                                          "payroll-b.pt7", "zz", "\xc3\xa9" }));
}

TEST(PayListBox, AssignSortsOnceAndKeepsTheRevisionForTheSameNames)
{
    PayListBox box;
    box.assign({ "JAN.PT7", "feb.pt7", "a.pt", "A.PT7", "jan.pt7" });
    EXPECT_EQ(box.entries(),
              (std::vector<std::string> { "a.pt", "A.PT7", "feb.pt7", "JAN.PT7", "jan.pt7" }));
    const unsigned long filled = box.revision();
    EXPECT_NE(filled, PayListBox().revision());

    box.select(2);
    // The same five names in another order sort to the same list, so the revision stays, yet the
    // selection is dropped.
    box.assign({ "jan.pt7", "A.PT7", "JAN.PT7", "a.pt", "feb.pt7" });
    EXPECT_EQ(box.revision(), filled);
    EXPECT_EQ(box.selection(), -1);

    box.assign({ "a.pt" });
    EXPECT_NE(box.revision(), filled);
    EXPECT_EQ(box.entries(), std::vector<std::string> { "a.pt" });
}

} // namespace
