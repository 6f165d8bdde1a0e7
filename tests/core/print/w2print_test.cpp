#include <cstring>
#include <string>
#include <vector>

#include "core/files/file.h"
#include "core/include/global.h"
#include "core/include/typedef.h"
#include "core/print/printout.h"
#include "tests/core/golden.h"
#include "tests/core/support.h"

namespace {

class W2PrintTest : public CoreTest
{
};

// The new form printed as it is: four ruled copies with their labels, and of the values only
// the separators of the composite lines.
TEST_F(W2PrintTest, AnEmptyRecordPrintsFourEmptyForms)
{
    EXPECT_EQ(LayoutText(W2Print(TTransferBuffer3 {})), GoldenFile("w2-empty.layout"));
}

// Every field filled to its width with a character of its own: each prints in its box of
// every copy, the three fields the printed form has no box for nowhere.
TEST_F(W2PrintTest, AFullRecordPrintsEveryFieldInItsBox)
{
    const char fills[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghi";
    TTransferBuffer3 r {};
    for (std::size_t k = 0; k < 35; ++k)
        std::memset(W2FieldText(r, W2Fields[k]), fills[k],
                    static_cast<std::size_t>(W2Fields[k].width));
    EXPECT_EQ(LayoutText(W2Print(r)), GoldenFile("w2-full.layout"));
}

// A W-2 file as the form saves it, read as Open reads it: the page tolvane-cli prints for it.
TEST_F(W2PrintTest, AW2FilesPageIsTheGoldenOne)
{
    const std::string path = dir.write("ostrander.w2", GoldenFile("ostrander.w2"));
    ASSERT_EQ(File(0, path.c_str(), 1, ask), 2);
    EXPECT_EQ(LayoutText(W2Print(TW2TransferBuffer)), GoldenFile("w2-ostrander.layout"));
}

// Leaves out a different part of each composite line, to show that a missing part does not take
// its separator along.
TEST_F(W2PrintTest, CompositeLinesKeepTheirSeparators)
{
    TTransferBuffer3 r {};
    std::strcpy(r.Empe_FName, "John");
    std::strcpy(r.Empe_LName, "Smith");
    std::strcpy(r.Emp_City, "Dayton");
    std::strcpy(r.Emp_Zip, "45402");
    std::strcpy(r.Empe_State, "OH");
    const Page page = W2Print(r);
    const auto at = [&](int x, int y) {
        for (const PageOp &op : page)
            if (op.kind == PageOpKind::Text && op.x == x && op.y == y)
                return op.text;
        return std::string("<none>");
    };
    // "John" + " " + no initial + " " + "Smith" gives two blanks in the middle.
    EXPECT_EQ(at(2, -320), "John  Smith");
    EXPECT_EQ(at(2, -140), "Dayton,  45402");
    EXPECT_EQ(at(2, -360), ", OH ");
    // The same line in the last copy, whose origin is (401, -501): it stands at (403, -821).
    EXPECT_EQ(at(401 + 2, -501 - 320), "John  Smith");
}

// Each of boxes 7, 8 and 9 prints the field the form shows under its label.
TEST_F(W2PrintTest, BoxesSevenToNinePrintUnderTheirLabels)
{
    TTransferBuffer3 r {};
    std::strcpy(r.SS_Tips, "7.77");
    std::strcpy(r.A_Tips, "8.88");
    std::strcpy(r.A_EIC, "9.99");
    const Page page = W2Print(r);
    std::vector<std::string> row;
    // The value row of these boxes is at y = -170, below the labels at -162. The limit on x keeps
    // to the first copy, as the copy to its right has the same y but starts at 401.
    for (const PageOp &op : page)
        if (op.kind == PageOpKind::Text && op.y == -170 && op.x < 399)
            row.push_back(std::to_string(op.x) + " " + op.text);
    EXPECT_EQ(row, (std::vector<std::string> { "2 7.77", "136 8.88", "269 9.99" }));
}

} // namespace
