/*
 * Checks the printed pay report from its smallest texts up to whole pages. Values, dates and
 * comment lines are tested alone first; the page tests then look for those texts at exact
 * coordinates or compare the whole layout with a golden file. Heights are negative and fall down
 * the page. The page tests use the CoreTest fixture, which resets the globals before each test,
 * because some of them fill V and the transfer buffers that a printout reads.
 */
#include <cstring>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/include/global.h"
#include "core/print/printout.h"
#include "tests/core/golden.h"
#include "tests/core/support.h"

namespace {

// The slot is the value's index in the array of 29 that ReportPrint takes. It chooses the format:
// slot 6 shows one digit, slot 7 a whole number, and the other slots tested here two decimals.
struct ValueTextCase
{
    const char *name;
    int slot;
    double value;
    const char *text;
};

// Rounding to eight significant digits comes before the cut to two decimals. 2.9999999999 becomes
// 3.0000000 and shows 3.00, while 1234.5678 has just eight digits, stays as it is and is cut to
// 1234.56. In the same way 99999.9996 becomes 100000.00, which is too wide and turns into stars,
// but 99999.994 still fits. A negative amount loses its sign, whereas negative allowances become
// 0.
constexpr ValueTextCase valueTextCases[] = {
    { "zero", 0, 0.0, "0.00" },
    { "two decimals", 4, 7.25, "7.25" },
    { "cuts behind the second decimal", 18, 1234.5678, "1234.56" },
    { "below one has no digit before the point", 13, 0.5, ".50" },
    { "three quarters", 25, 0.75, ".75" },
    { "never shows a minus sign", 25, -12.5, "12.50" },
    { "the largest that fits", 24, 99999.994, "99999.99" },
    { "rounds at the eighth digit before it cuts", 24, 2.9999999999, "3.00" },
    { "rounding up to 100000 no longer fits", 24, 99999.9996, "********" },
    { "100000 and more: eight stars", 24, 100000.0, "********" },
    { "far too large", 24, 1e12, "********" },
    { "below 0.1: the first two decimals", 14, 0.05, ".05" },
    { "below 0.1 cut, not rounded", 14, 0.0599, ".05" },
    { "below 0.01 shows no digit", 14, 0.004, ".00" },
    { "rounds to 0.1 at the eighth digit", 14, 0.0999999999, ".10" },
    { "tiny negative", 14, -0.07, ".07" },
    { "filing status single", 6, 1.0, "1" },
    { "filing status married", 6, 2.0, "2" },
    { "filing status zero", 6, 0.0, "0" },
    { "filing status shows the first digit only", 6, 12.0, "1" },
    { "no allowances", 7, 0.0, "0" },
    { "three allowances", 7, 3.0, "3" },
    { "twelve allowances", 7, 12.0, "12" },
    { "allowances above 99", 7, 123.0, "123" },
    { "half an allowance deducts none", 7, 0.5, "0" },
    { "allowances show the whole part", 7, 9.5, "9" },
    { "negative allowances deduct none", 7, -3.0, "0" },
    { "eight-digit allowances fit", 7, 99999999.0, "99999999" },
    { "nine-digit allowances do not", 7, 1e8, "********" },
};

TEST(ReportValueText, FollowsTheSlotRule)
{
    for (const ValueTextCase &c : valueTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportValueText(c.value, c.slot), c.text);
    }
}

// September has four letters, so its text is one character longer than that of the other months.
// The trailing blank belongs to the text, and comparisons elsewhere must include it. The loop uses
// day 20 so that padding plays no part in the month check.
TEST(ReportDateText, HasATwoDigitDayAndATrailingBlank)
{
    EXPECT_EQ(ReportDateText({ 1996, 9, 5 }), "05 SEPT 1996 ");
    EXPECT_EQ(ReportDateText({ 1997, 1, 7 }), "07 JAN 1997 ");
    EXPECT_EQ(ReportDateText({ 2026, 12, 31 }), "31 DEC 2026 ");
    EXPECT_EQ(ReportDateText({ 2000, 2, 10 }), "10 FEB 2000 ");
    const char *months[12] = { "JAN", "FEB", "MAR",  "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEPT", "OCT", "NOV", "DEC" };
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(ReportDateText({ 1996, m, 20 }), std::string("20 ") + months[m - 1] + " 1996 ");
}

// n characters of a text with no blank: "abcde...".
std::string letters(std::size_t n, char first = 'a')
{
    std::string s;
    // The run repeats after 26 characters, so the 61st of a run from 'a' is 'i' (60 % 26 = 8),
    // which a case below relies on. A run from 'k' goes past 'z', which does no harm: it needs
    // only to hold no blank.
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>(first + i % 26);
    return s;
}

// Words of nine letters and a blank, cut to n characters; blanks stand at 9, 19, 29, ...
std::string words(std::size_t n)
{
    std::string s;
    // Whole groups of ten are added until there are enough, then the surplus is cut. words(61) is
    // six groups and a lone "a", and words(60) ends in a blank.
    while (s.size() < n)
        s += letters(9) + " ";
    return s.substr(0, n);
}

// The texts are built at run time, so the rows own strings and cannot be constexpr like the value
// table.
struct CommentCase
{
    const char *name;
    std::string comment;
    std::vector<std::string> lines;
};

// The rule behind the rows: a rest of at most sixty characters stays whole, even with blanks in
// it. A longer rest is cut after the last blank among its first sixty, and that blank stays at the
// end of its line. Without such a blank the cut falls at exactly sixty. The lines joined together
// give the comment back unchanged.
TEST(CommentLines, BreakAtTheLastBlankOfEachSixty)
{
    const std::string w150 = words(150);
    const std::string only10 = letters(10) + " " + letters(89, 'k');
    const std::string early = letters(3) + " " + letters(175, 'd');
    // Blanks at 1, 60, 62 and 121: lines of 2, 59, 2, 59 and 57 characters.
    const std::string five = "a " + letters(58) + " b " + letters(58) + " " + letters(57);
    // The five-line case shows why early blanks cost most. The first window, places 0 to 59, has
    // its last blank at 1. The next starts at 2 and ends at 61, so it breaks at 60; the one from
    // 61 breaks at 62, and the one from 63 at 121. The last 57 characters fit.
    const std::vector<CommentCase> cases = {
        { "empty", "", {} },
        { "one character", "x", { "x" } },
        { "sixty characters stay on one line", words(60), { words(60) } },
        { "sixty-one break at the last blank of the first sixty", words(61), { words(60), "a" } },
        { "a line 2 of more than sixty breaks again",
          only10,
          { letters(10) + " ", letters(60, 'k'), letters(89, 'k').substr(60) } },
        { "one hundred fifty give three lines",
          w150,
          { w150.substr(0, 60), w150.substr(60, 60), w150.substr(120) } },
        { "a 61st character blank is not the break", words(60) + " ", { words(60), " " } },
        { "a blank in the first place of a line is its break",
          letters(60) + " " + letters(60),
          { letters(60), " ", letters(60) } },
        { "a single early blank of a long comment",
          early,
          { letters(3) + " ", letters(175, 'd').substr(0, 60), letters(175, 'd').substr(60, 60),
            letters(175, 'd').substr(120) } },
        { "early blanks give the most lines",
          five,
          { "a ", letters(58) + " ", "b ", letters(58) + " ", letters(57) } },
        { "no blank in the first sixty breaks hard",
          letters(61),
          { letters(60), letters(1, 'i') } },
        { "no blank at all breaks hard twice",
          letters(150),
          { letters(60), letters(120).substr(60), letters(150).substr(120) } },
        { "a hard break, then a blank",
          letters(60) + words(100),
          { letters(60), words(60), words(100).substr(60) } },
    };
    for (const CommentCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommentLines(c.comment), c.lines);
    }
}

// Fonts, lines and boxes are left out and the drawing order is kept, so an index into the result
// counts drawn texts only.
std::vector<PageOp> texts(const Page &page)
{
    std::vector<PageOp> out;
    for (const PageOp &op : page)
        if (op.kind == PageOpKind::Text)
            out.push_back(op);
    return out;
}

// The text drawn at x, y; "<none>" when nothing is.
std::string textAt(const Page &page, int x, int y)
{
    // The first match wins, so a second text drawn at the same point would go unnoticed here.
    for (const PageOp &op : page)
        if (op.kind == PageOpKind::Text && op.x == x && op.y == y)
            return op.text;
    return "<none>";
}

class ReportPrintTest : public CoreTest
{
};

// The pay report of every variable 0 on 5 September 1996 with no comment, as drawn.
TEST_F(ReportPrintTest, AllZeroPageHoldsEveryLabelInItsPlace)
{
    // The date is passed in rather than taken from the clock, so the page stays the same on any
    // day.
    const double zero[29] = {};
    EXPECT_EQ(LayoutText(ReportPrint(zero, "", { 1996, 9, 5 })), GoldenFile("report-zero.layout"));
}

// The worked example's report with a comment of two lines, as drawn: the page tolvane-cli
// prints for the same pay file.
TEST_F(ReportPrintTest, TheWorkedExamplesPageIsTheGoldenOne)
{
    const std::vector<GoldenPaycheck> paychecks = GoldenPaychecks();
    // The assertions stop the test before paychecks[0] is read from an empty list, or before
    // another paycheck is compared with this golden page.
    ASSERT_FALSE(paychecks.empty());
    ASSERT_EQ(paychecks[0].name, "worked-example");
    const std::string path = dir.write("w.PT7", GoldenPayFileBytes(paychecks[0].payfile));
    // Loading fills the global V, which ReportPrint is given below, so it has to come first. The
    // result 1 marks a pay file; a W-2 file gives 2.
    ASSERT_EQ(File(0, path.c_str(), 1, ask), 1);
    const std::string comment = "Week 36: forty hours and five of overtime at 10.00; state 3 %, "
                                "local 1 %. Caf\xe9 on the house.";
    EXPECT_EQ(LayoutText(ReportPrint(V, comment, { 1996, 9, 5 })),
              GoldenFile("report-worked-example.layout"));
}

TEST_F(ReportPrintTest, ValuesStandBehindTheirLabels)
{
    // Each value carries its slot number plus ten, so a value behind the wrong label shows which
    // slot it came from. A quarter is exact in binary, so no rounding blurs the texts. The slots
    // changed after the loop need whole numbers, a plain 3, or a negative amount.
    double v[29] = {};
    for (int i = 0; i < 26; ++i)
        v[i] = 10 + i + 0.25; // 10.25, 11.25, ...
    v[6] = 2;
    v[7] = 12;
    v[13] = 3;
    v[25] = -363.26;
    const Page page = ReportPrint(v, "", { 1997, 1, 7 });

    EXPECT_EQ(textAt(page, 675, -15), "07 JAN 1997 ");
    EXPECT_EQ(textAt(page, 20, -110), " 1. Straight Hours - 10.25");
    EXPECT_EQ(textAt(page, 20, -170), " 4. Vacation/Sick Hours - 13.25");
    EXPECT_EQ(textAt(page, 20, -250), " 5. Hourly Rate - 14.25");
    EXPECT_EQ(textAt(page, 20, -270), " 6. Shift Differential (%) - 15.25");
    EXPECT_EQ(textAt(page, 20, -290), " 7. Filing Status [S-1,M-2] - 2");
    EXPECT_EQ(textAt(page, 20, -310), " 8. Allowances Claimed - 12");
    // Two lines hold a pair of slots each, this one 8 and 9, the next 10 and 11. Label numbers
    // therefore run one above the slot up to 8 and one below it from 11 on: slot 12 stands behind
    // "11.".
    EXPECT_EQ(textAt(page, 20, -350), "        18.25 / 19.25");
    EXPECT_EQ(textAt(page, 20, -370), "10. State/Local Tax Percentage - 20.25 / 21.25");
    EXPECT_EQ(textAt(page, 20, -390), "11. Taxable Deductions - 22.25");
    EXPECT_EQ(textAt(page, 20, -410), "12. Pay Period - 3.00");
    EXPECT_EQ(textAt(page, 500, -110), "13. State Tax - 24.25");
    EXPECT_EQ(textAt(page, 500, -170), "16. Income Tax - 27.25");
    EXPECT_EQ(textAt(page, 500, -250), "17. Straight Pay - 28.25");
    // The dash belongs to the label, which has no blank after it; slot 23 holds a positive 33.25.
    EXPECT_EQ(textAt(page, 500, -350), "22. Other Pay -33.25");
    EXPECT_EQ(textAt(page, 500, -370), "23. Gross Pay - 34.25");
    EXPECT_EQ(textAt(page, 500, -390), "24. Net Pay - 363.26");
}

TEST_F(ReportPrintTest, LargeAndSmallValuesKeepTheLayout)
{
    // Each value here takes a special path of the slot rule: too large, below 0.1, and nine digits
    // of allowances. The stars replace the value alone, and the label stays.
    double v[29] = {};
    v[24] = 123456.78;
    v[25] = 0.05;
    v[7] = 123456789;
    const Page page = ReportPrint(v, "", { 1996, 9, 5 });
    EXPECT_EQ(textAt(page, 500, -370), "23. Gross Pay - ********");
    EXPECT_EQ(textAt(page, 500, -390), "24. Net Pay - .05");
    EXPECT_EQ(textAt(page, 20, -310), " 8. Allowances Claimed - ********");
}

TEST_F(ReportPrintTest, CommentLinesStandInTheBox)
{
    const double zero[29] = {};
    const std::string comment = words(150);
    const Page page = ReportPrint(zero, comment, { 1996, 9, 5 });
    const std::vector<PageOp> drawn = texts(page);
    // The form itself draws 32 texts, so the comment's lines start at index 32. The assertion
    // guards the indexing below.
    ASSERT_EQ(drawn.size(), 35u);
    EXPECT_EQ(drawn[32], TextOp(20, -470, comment.substr(0, 60)));
    EXPECT_EQ(drawn[33], TextOp(20, -490, comment.substr(60, 60)));
    EXPECT_EQ(drawn[34], TextOp(20, -510, comment.substr(120)));
    // The box is drawn before its lines.
    EXPECT_EQ(page[page.size() - 4], RectangleOp(10, -465, 800, -610));
}

TEST_F(ReportPrintTest, ACommentOfEarlyBlanksStaysInTheBox)
{
    const double zero[29] = {};
    // 179 characters, the most the comment takes, with blanks at 1, 60, 62 and 121.
    const std::string comment = "a " + letters(58) + " b " + letters(58) + " " + letters(57);
    ASSERT_EQ(comment.size(), 179u);
    const Page page = ReportPrint(zero, comment, { 1996, 9, 5 });
    // The box, then each line of at most 60 characters 20 units below the last, all of
    // them above the box's bottom at -610.
    const Page tail(page.end() - 6, page.end());
    // Comparing the last six operations as a whole also proves that nothing is drawn between the
    // lines or after them.
    EXPECT_EQ(tail,
              (Page { RectangleOp(10, -465, 800, -610), TextOp(20, -470, "a "),
                      TextOp(20, -490, letters(58) + " "), TextOp(20, -510, "b "),
                      TextOp(20, -530, letters(58) + " "), TextOp(20, -550, letters(57)) }));

    // A comment with one early blank: no line past the 60th character.
    const std::string early = "abc " + letters(175, 'd');
    const Page hard = ReportPrint(zero, early, { 1996, 9, 5 });
    // After "abc " the other 175 characters have no blank, so they are cut hard into 60, 60 and
    // 55.
    const Page lines(hard.end() - 4, hard.end());
    EXPECT_EQ(
            lines,
            (Page { TextOp(20, -470, "abc "), TextOp(20, -490, early.substr(4, 60)),
                    TextOp(20, -510, early.substr(64, 60)), TextOp(20, -530, early.substr(124)) }));
}

TEST_F(ReportPrintTest, NoCommentLineIsDrawnBelowTheBox)
{
    const double zero[29] = {};
    // Longer than any comment the dialog takes: nine lines, of which the box holds seven.
    const std::string comment = letters(500);
    const Page page = ReportPrint(zero, comment, { 1996, 9, 5 });
    const std::vector<PageOp> drawn = texts(page);
    // Line k stands at -470 - 20k. The seventh is at -590; an eighth would start at -610, on the
    // box's bottom edge, so it and the ninth are dropped.
    ASSERT_EQ(drawn.size(), 32u + 7u);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(drawn[32 + static_cast<std::size_t>(k)],
                  TextOp(20, -470 - 20 * k, comment.substr(60 * static_cast<std::size_t>(k), 60)));
    EXPECT_EQ(page.back(), TextOp(20, -590, comment.substr(360, 60)));
}

TEST_F(ReportPrintTest, APrintoutDrawsTheGlobalsOfItsKind)
{
    // The globals are filled before the printouts are made. Kind 1 draws V and the comment buffer,
    // kind 2 the W-2 buffer, and kinds 0 and 3 give an empty page.
    V[0] = 40;
    V[25] = 363.26;
    std::strcpy(TCommentTransferBuffer.Edit, "Week 36");
    std::strcpy(TW2TransferBuffer.Fed_Wage, "1234.50");

    const Page report = TTLVPrintout(1).PrintPage({ 1996, 9, 5 });
    EXPECT_EQ(textAt(report, 20, -110), " 1. Straight Hours - 40.00");
    EXPECT_EQ(textAt(report, 500, -390), "24. Net Pay - 363.26");
    EXPECT_EQ(textAt(report, 20, -470), "Week 36");

    const Page w2 = TTLVPrintout(2).PrintPage({ 1996, 9, 5 });
    EXPECT_EQ(textAt(w2, 110, -10), "1234.50");
    // The same wage must appear in the copy 401 units to the right and 501 down.
    EXPECT_EQ(textAt(w2, 401 + 110, -501 - 10), "1234.50");

    EXPECT_TRUE(TTLVPrintout(0).PrintPage({ 1996, 9, 5 }).empty());
    EXPECT_TRUE(TTLVPrintout(3).PrintPage({ 1996, 9, 5 }).empty());
}

// Only ranges are checked, since the date depends on the clock. The year's bound would catch a
// year counted from 1900, as struct tm holds it.
TEST(TodaysDate, IsARealDate)
{
    const ReportDate today = TodaysDate();
    EXPECT_GE(today.year, 2024);
    EXPECT_GE(today.month, 1);
    EXPECT_LE(today.month, 12);
    EXPECT_GE(today.day, 1);
    EXPECT_LE(today.day, 31);
}

} // namespace
