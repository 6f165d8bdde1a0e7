/*
 * Builds small pages from drawing operations and checks the text LayoutText makes of them: one
 * line per operation in page order, with fields parted by tabs.
 */
#include "core/print/page.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutText, ListsEveryOperationOneALine)
{
    const Page page = { SelectFontOp("Tms Rmn - 1", 8, 4), RectangleOp(10, -10, 800, -40),
                        LineOp(80, 0, 80, -90), TextOp(675, -15, "05 SEPT 1996 ") };
    EXPECT_EQ(LayoutText(page),
              "font\tTms Rmn - 1\t8\t4\n"
              "rect\t10\t-10\t800\t-40\n"
              "line\t80\t0\t80\t-90\n"
              "text\t675\t-15\t05 SEPT 1996 \n");
}

TEST(LayoutText, EscapesControlsAndDecodesWindows1252)
{
    // Tabs, line ends and backslashes inside a text are escaped, as they would otherwise break the
    // fields and lines apart. Bytes 0x81 and 0x9d have no character in Windows-1252 and become
    // U+FFFD.
    const Page page = { TextOp(1, -2, "a\tb\nc\rd\\e"),
                        TextOp(3, -4, "\x80 caf\xe9 \x81 \x9d \xff") };
    EXPECT_EQ(LayoutText(page),
              "text\t1\t-2\ta\\tb\\nc\\rd\\\\e\n"
              "text\t3\t-4\t\xe2\x82\xac caf\xc3\xa9 \xef\xbf\xbd \xef\xbf\xbd "
              "\xc3\xbf\n");
}

TEST(LayoutText, AnEmptyPageListsNothing)
{
    EXPECT_EQ(LayoutText({}), "");
}

} // namespace
