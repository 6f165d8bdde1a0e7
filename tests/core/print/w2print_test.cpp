#include <cstring>
#include <string>
#include <vector>

#include "core/include/typedef.h"
#include "core/print/printout.h"
#include "tests/core/support.h"

namespace {

struct Xy
{
    int x;
    int y;
};

const Xy origins[4] = { { 0, 0 }, { 401, 0 }, { 0, -501 }, { 401, -501 } };

struct RuleRow
{
    int x1, y1, x2, y2;
};

// The form's rules, relative to a copy's top left corner.
const RuleRow rules[] = {
    { 80, 0, 80, -90 },       { 242, 0, 242, -90 },     { 0, -30, 399, -30 },
    { 80, -60, 399, -60 },    { 0, -90, 399, -90 },     { 0, -160, 399, -160 },
    { 0, -190, 399, -190 },   { 0, -220, 399, -220 },   { 134, -160, 134, -220 },
    { 267, -160, 267, -220 }, { 200, -220, 200, -310 }, { 0, -310, 399, -310 },
    { 0, -380, 399, -380 },   { 55, -380, 55, -410 },   { 110, -380, 110, -410 },
    { 165, -380, 165, -410 }, { 220, -380, 220, -410 }, { 275, -380, 275, -410 },
    { 330, -380, 330, -410 }, { 0, -410, 399, -410 },   { 242, -410, 242, -499 },
    { 80, -420, 80, -499 },   { 38, -410, 38, -440 },   { 38, -440, 399, -440 },
    { 80, -470, 399, -470 },
};

struct LabelRow
{
    int x, y;
    const char *text;
};

// The box labels in the order they are drawn.
const LabelRow labels[] = {
    { 2, -2, "a Control Number" },
    { 82, -2, "1 Wages, tips, and other compensation" },
    { 262, -2, "2 Federal income tax withheld" },
    { 82, -32, "3 Social security wages" },
    { 262, -32, "4 Social security tax witheld" },
    { 82, -62, "5 Medicare wages and tips" },
    { 262, -62, "6 Medicare tax withheld" },
    { 2, -92, "c Employer's name, address, and ZIP code" },
    { 2, -162, "7 Social security tips" },
    { 136, -162, "8 Allocated tips" },
    { 269, -162, "9 Advance EIC payment" },
    { 2, -192, "10 Dependent care benefits" },
    { 136, -192, "11 Nonqualified plans" },
    { 269, -192, "12 Benefits include in Box 1" },
    { 2, -222, "13 See instrs. for Box 13" },
    { 202, -222, "14 Other" },
    { 2, -312, "e Employee's name, address, and ZIP code" },
    { 2, -382, "15 Statuary" },
    { 14, -390, "employee" },
    { 57, -382, "Deceased" },
    { 112, -382, "Pension" },
    { 112, -390, "plan" },
    { 167, -382, "Legal rep" },
    { 222, -382, "942 emp." },
    { 277, -382, "Subtotal" },
    { 332, -382, "Defered" },
    { 332, -390, "Compensation" },
    { 40, -412, "16 State" },
    { 82, -412, "Employers state I.D. No." },
    { 262, -412, "State wages, tips, etc." },
    { 82, -442, "18 State income tax" },
    { 262, -442, "19 Locality Name" },
    { 82, -472, "20 Local wages, tips, etc." },
    { 262, -472, "21 Local income tax" },
};

// One copy's operations up to and including the value font, at origin (L, T).
Page formWithoutValues(int L, int T)
{
    Page page;
    page.push_back(SelectFontOp("Tms Rmn - 1", 8, 4));
    page.push_back(RectangleOp(L, T, L + 399, T - 499));
    for (const RuleRow &r : rules)
        page.push_back(LineOp(L + r.x1, T + r.y1, L + r.x2, T + r.y2));
    for (const LabelRow &l : labels)
        page.push_back(TextOp(L + l.x, T + l.y, l.text));
    page.push_back(SelectFontOp("Tms Rmn - 2", 16, 6));
    return page;
}

// The field named name filled to its full width with one character.
std::string fill(TTransferBuffer3 &record, const char *name, char c)
{
    for (const W2Field &field : W2Fields) {
        if (std::strcmp(field.name, name) == 0) {
            std::memset(W2FieldText(record, field), c, static_cast<std::size_t>(field.width));
            return std::string(static_cast<std::size_t>(field.width), c);
        }
    }
    ADD_FAILURE() << "no field " << name;
    return {};
}

class W2PrintTest : public CoreTest
{
};

TEST_F(W2PrintTest, AnEmptyRecordPrintsFourEmptyForms)
{
    const TTransferBuffer3 record {};
    Page expected { SelectFontOp("Tms Rmn - 1", 8, 4) };
    for (const Xy &o : origins) {
        const Page form = formWithoutValues(o.x, o.y);
        expected.insert(expected.end(), form.begin(), form.end());
        expected.push_back(TextOp(o.x + 2, o.y - 140, ",  "));
        expected.push_back(TextOp(o.x + 2, o.y - 320, "  "));
        expected.push_back(TextOp(o.x + 2, o.y - 360, ",  "));
    }
    EXPECT_EQ(W2Print(record), expected);
}

TEST_F(W2PrintTest, AFullRecordPrintsEveryFieldInItsBox)
{
    TTransferBuffer3 r {};
    struct ValueRow
    {
        int x, y;
        std::string text;
    };
    const std::vector<ValueRow> values = {
        { 2, -10, fill(r, "Control_Number", 'A') },
        { 110, -10, fill(r, "Fed_Wage", 'B') },
        { 260, -10, fill(r, "Fed_Tax", 'C') },
        { 110, -40, fill(r, "SS_Wage", 'D') },
        { 260, -40, fill(r, "SS_Tax", 'E') },
        { 110, -70, fill(r, "Med_Wage", 'F') },
        { 260, -70, fill(r, "Med_Tax", 'G') },
        { 2, -100, fill(r, "Emp_Name", 'H') },
        { 2, -120, fill(r, "Emp_Street", 'I') },
        { 2, -140,
          fill(r, "Emp_City", 'J') + ", " + fill(r, "Emp_State", 'K') + " "
                  + fill(r, "Emp_Zip", 'L') },
        { 2, -170, fill(r, "SS_Tips", 'M') },
        { 136, -170, fill(r, "A_Tips", 'N') },
        { 269, -170, fill(r, "A_EIC", 'O') },
        { 2, -200, fill(r, "Dep_Care_Ben", 'P') },
        { 136, -200, fill(r, "NonQ_Plans", 'Q') },
        { 269, -200, fill(r, "Non1_Ben", 'R') },
        { 2, -320,
          fill(r, "Empe_FName", 'S') + " " + fill(r, "Empe_MI", 'T') + " "
                  + fill(r, "Empe_LName", 'U') },
        { 2, -340, fill(r, "Empe_Street", 'V') },
        { 2, -360,
          fill(r, "Empe_City", 'W') + ", " + fill(r, "Empe_State", 'X') + " "
                  + fill(r, "Empe_Zip", 'Y') },
        { 42, -420, fill(r, "Tax_State", 'Z') },
        { 110, -420, fill(r, "State_Emp_ID", 'a') },
        { 260, -420, fill(r, "State_Wages", 'b') },
        { 110, -450, fill(r, "State_Tax", 'c') },
        { 260, -450, fill(r, "Local_Name", 'd') },
        { 110, -480, fill(r, "Local_Wages", 'e') },
        { 260, -480, fill(r, "Local_Tax", 'f') },
    };
    // Not on the printed form.
    fill(r, "Emp_ID_Number", '1');
    fill(r, "Empe_SSN", '2');
    fill(r, "Other", '3');

    Page expected { SelectFontOp("Tms Rmn - 1", 8, 4) };
    for (const Xy &o : origins) {
        const Page form = formWithoutValues(o.x, o.y);
        expected.insert(expected.end(), form.begin(), form.end());
        for (const ValueRow &v : values)
            expected.push_back(TextOp(o.x + v.x, o.y + v.y, v.text));
    }
    const Page page = W2Print(r);
    EXPECT_EQ(page, expected);
    // The longest composite line is the employee's name: 15 + 1 + 1 + 1 + 15.
    EXPECT_EQ(values[16].text.size(), 33u);
}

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
    EXPECT_EQ(at(2, -320), "John  Smith");
    EXPECT_EQ(at(2, -140), "Dayton,  45402");
    EXPECT_EQ(at(2, -360), ", OH ");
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
    for (const PageOp &op : page)
        if (op.kind == PageOpKind::Text && op.y == -170 && op.x < 399)
            row.push_back(std::to_string(op.x) + " " + op.text);
    EXPECT_EQ(row, (std::vector<std::string> { "2 7.77", "136 8.88", "269 9.99" }));
}

} // namespace
