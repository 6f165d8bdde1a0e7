#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/print/register.h"

namespace {

std::vector<const PageOp *> textsOf(const Page &page, const std::string &text)
{
    std::vector<const PageOp *> found;
    for (const PageOp &op : page)
        if (op.kind == PageOpKind::Text && op.text == text)
            found.push_back(&op);
    return found;
}

std::vector<Page> registerOf(int records, const double (&values)[29])
{
    RegisterLayout layout;
    for (int k = 0; k < records; ++k)
        layout.AddRecord("r" + std::to_string(k), values);
    return layout.Finish(values);
}

const double worked[29] = { 40, 5, 0, 0, 10,    0,        1,       1,      0,   0,
                            3,  1, 0, 1, 14.25, 4.75,     36.3375, 56.394, 400, 75,
                            0,  0, 0, 0, 475,   363.2685, 425.96,  0,      0 };

TEST(RegisterLayout, RecordsStandInThreeLinesOfRightAlignedColumns)
{
    const std::vector<Page> pages = registerOf(1, worked);
    ASSERT_EQ(pages.size(), 1u);
    const Page &page = pages[0];
    EXPECT_EQ(page[0], SelectFontOp("Arial", 20, 0));
    EXPECT_EQ(page[1], TextOp(0, 0, "Payroll register"));
    EXPECT_EQ(page[2], SelectFontOp("Courier New", 10, 5));
    ASSERT_EQ(textsOf(page, "r0").size(), 1u);
    EXPECT_EQ(*textsOf(page, "r0")[0], TextOp(0, -68, "r0"));
    // The hourly wage, input 4, ends at its column's right; the net pay, value 25, is the 12th
    // of the third line.
    EXPECT_EQ(*textsOf(page, "10.000000")[0], TextOp(348 - 45, -78, "10.000000"));
    EXPECT_EQ(*textsOf(page, "363.268500")[0], TextOp(838 - 50, -88, "363.268500"));
    // Heads above their columns, and the page's number at its top right.
    EXPECT_EQ(*textsOf(page, "Hourly wage")[0], TextOp(348 - 55, -40, "Hourly wage"));
    EXPECT_EQ(*textsOf(page, "Net pay")[0], TextOp(838 - 35, -50, "Net pay"));
    EXPECT_EQ(page.back(), TextOp(1050 - 55, -6, "Page 1 of 1"));
}

TEST(RegisterLayout, TotalsLeaveTheRatesEmptyBelowARule)
{
    const std::vector<Page> pages = registerOf(2, worked);
    const Page &page = pages[0];
    // After two records (34 units each) a rule, then the totals' name.
    const auto rule = std::find(page.begin(), page.end(), LineOp(0, -134, 1050, -134));
    ASSERT_NE(rule, page.end());
    EXPECT_EQ(*(rule + 1), TextOp(0, -142, "TOTAL"));
    // Of the inputs' line only the hours and the two deductions remain.
    std::vector<int> inputColumns;
    for (auto op = rule + 2; op != page.end(); ++op)
        if (op->kind == PageOpKind::Text && op->y == -152)
            inputColumns.push_back(op->x);
    EXPECT_EQ(inputColumns, (std::vector<int> { 23, 98, 168, 238, 588, 868 }));
}

TEST(RegisterLayout, PagesHoldTwentyOneRecordsAndTheTotalsFollowOnTheLast)
{
    struct Case
    {
        int records;
        std::size_t pages;
    };
    // Twenty records leave room for the totals; a twenty-first leaves none.
    for (const Case c :
         { Case { 0, 1 }, Case { 20, 1 }, Case { 21, 2 }, Case { 42, 3 }, Case { 43, 3 } }) {
        SCOPED_TRACE(c.records);
        const std::vector<Page> pages = registerOf(c.records, worked);
        ASSERT_EQ(pages.size(), c.pages);
        for (std::size_t k = 0; k < pages.size(); ++k) {
            EXPECT_EQ(textsOf(pages[k], "Payroll register").size(), 1u);
            EXPECT_EQ(
                    textsOf(pages[k],
                            "Page " + std::to_string(k + 1) + " of " + std::to_string(pages.size()))
                            .size(),
                    1u);
            EXPECT_EQ(textsOf(pages[k], "TOTAL").size(), k + 1 == pages.size() ? 1u : 0u);
        }
    }
    // Totals alone on their page start where a record would.
    const std::vector<Page> alone = registerOf(21, worked);
    EXPECT_EQ(*textsOf(alone[1], "TOTAL")[0], TextOp(0, -68, "TOTAL"));
}

TEST(RegisterLayout, TextsTooLongForTheirRoomAreDrawnNarrower)
{
    double values[29] = {};
    values[24] = 123456789012.5; // "123456789012.500000": 19 characters in 66 units
    RegisterLayout layout;
    const std::string name(300, 'n');
    layout.AddRecord(name, values);
    const Page page = layout.Finish(values)[0];
    const auto gross =
            std::find(page.begin(), page.end(), TextOp(768 - 57, -88, "123456789012.500000"));
    ASSERT_NE(gross, page.end());
    EXPECT_EQ(*(gross - 1), SelectFontOp("Courier New", 10, 3));
    EXPECT_EQ(*(gross + 1), SelectFontOp("Courier New", 10, 5));
    // A name wider than the page: 3 units a character.
    const auto long_ = std::find(page.begin(), page.end(), TextOp(0, -68, name));
    ASSERT_NE(long_, page.end());
    EXPECT_EQ(*(long_ - 1), SelectFontOp("Courier New", 10, 3));
}

} // namespace
