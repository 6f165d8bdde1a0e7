#include "core/print/printout.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>

#include "core/calc/update.h"
#include "core/include/global.h"
#include "core/include/slottext.h"
#include "core/include/typedef.h"

namespace {

// The report's 36 lines: a label followed by the value texts of up to two variables (-1: none),
// joined by " / " when there are two.
struct ReportLine
{
    const char *label;
    int first;
    int second;
};

constexpr ReportLine reportLines[36] = {
    { "    Hours Worked", -1, -1 },
    { "", -1, -1 },
    { " 1. Straight Hours - ", StraightHours, -1 },
    { " 2. Overtime Hours - ", OvertimeHours, -1 },
    { " 3. Holiday Hours - ", HolidayHours, -1 },
    { " 4. Vacation/Sick Hours - ", SickHours, -1 },
    { "", -1, -1 },
    { "    Miscellaneous", -1, -1 },
    { "", -1, -1 },
    { " 5. Hourly Rate - ", HourlyWage, -1 },
    { " 6. Shift Differential (%) - ", ShiftDifferentialPct, -1 },
    { " 7. Filing Status [S-1,M-2] - ", FilingStatus, -1 },
    { " 8. Allowances Claimed - ", Allowances, -1 },
    { " 9. Non-Taxable Deductions ($/%):", -1, -1 },
    { "        ", NonTaxableDeduction, NonTaxableDeductionPct },
    { "10. State/Local Tax Percentage - ", StateTaxPct, LocalTaxPct },
    { "11. Taxable Deductions - ", TaxableDeduction, -1 },
    { "12. Pay Period - ", PayPeriod, -1 },
    { "", -1, -1 },
    { "   Taxes Paid", -1, -1 },
    { "", -1, -1 },
    { "13. State Tax - ", StateTax, -1 },
    { "14. Local Tax - ", LocalTax, -1 },
    { "15. FICA Tax - ", FICA, -1 },
    { "16. Income Tax - ", IncomeTax, -1 },
    { "", -1, -1 },
    { "   Compensation", -1, -1 },
    { "", -1, -1 },
    { "17. Straight Pay - ", StraightPay, -1 },
    { "18. Overtime Pay - ", OvertimePay, -1 },
    { "19. Holiday Pay - ", HolidayPay, -1 },
    { "20. Sick/Vacation Pay - ", SickPay, -1 },
    { "21. Shift Pay - ", ShiftPay, -1 },
    { "22. Other Pay -", OtherPay, -1 },
    { "23. Gross Pay - ", GrossPay, -1 },
    { "24. Net Pay - ", NetPay, -1 },
};

constexpr const char *monthNames[12] = { "JAN", "FEB", "MAR",  "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEPT", "OCT", "NOV", "DEC" };

// The longest a comment line may be before it must break.
constexpr std::size_t commentLineLength = 60;
// The comment box, from y -465 down to -610, holds seven lines from -470 on, 20 apart: the
// seventh, at -590, ends above the box's bottom in the report's 10-point face.
constexpr std::size_t commentBoxLines = 7;

struct Point
{
    int x;
    int y;
};

// The W-2 form, relative to a copy's top left corner.
constexpr Point copyOrigins[4] = { { 0, 0 }, { 401, 0 }, { 0, -501 }, { 401, -501 } };

struct Rule
{
    Point from;
    Point to;
};

constexpr Rule w2Rules[] = {
    { { 80, 0 }, { 80, -90 } },       { { 242, 0 }, { 242, -90 } },
    { { 0, -30 }, { 399, -30 } },     { { 80, -60 }, { 399, -60 } },
    { { 0, -90 }, { 399, -90 } },     { { 0, -160 }, { 399, -160 } },
    { { 0, -190 }, { 399, -190 } },   { { 0, -220 }, { 399, -220 } },
    { { 134, -160 }, { 134, -220 } }, { { 267, -160 }, { 267, -220 } },
    { { 200, -220 }, { 200, -310 } }, { { 0, -310 }, { 399, -310 } },
    { { 0, -380 }, { 399, -380 } },   { { 55, -380 }, { 55, -410 } },
    { { 110, -380 }, { 110, -410 } }, { { 165, -380 }, { 165, -410 } },
    { { 220, -380 }, { 220, -410 } }, { { 275, -380 }, { 275, -410 } },
    { { 330, -380 }, { 330, -410 } }, { { 0, -410 }, { 399, -410 } },
    { { 242, -410 }, { 242, -499 } }, { { 80, -420 }, { 80, -499 } },
    { { 38, -410 }, { 38, -440 } },   { { 38, -440 }, { 399, -440 } },
    { { 80, -470 }, { 399, -470 } },
};

struct Label
{
    Point at;
    const char *text;
};

constexpr Label w2Labels[] = {
    { { 2, -2 }, "a Control Number" },
    { { 82, -2 }, "1 Wages, tips, and other compensation" },
    { { 262, -2 }, "2 Federal income tax withheld" },
    { { 82, -32 }, "3 Social security wages" },
    { { 262, -32 }, "4 Social security tax witheld" },
    { { 82, -62 }, "5 Medicare wages and tips" },
    { { 262, -62 }, "6 Medicare tax withheld" },
    { { 2, -92 }, "c Employer's name, address, and ZIP code" },
    { { 2, -162 }, "7 Social security tips" },
    { { 136, -162 }, "8 Allocated tips" },
    { { 269, -162 }, "9 Advance EIC payment" },
    { { 2, -192 }, "10 Dependent care benefits" },
    { { 136, -192 }, "11 Nonqualified plans" },
    { { 269, -192 }, "12 Benefits include in Box 1" },
    { { 2, -222 }, "13 See instrs. for Box 13" },
    { { 202, -222 }, "14 Other" },
    { { 2, -312 }, "e Employee's name, address, and ZIP code" },
    { { 2, -382 }, "15 Statuary" },
    { { 14, -390 }, "employee" },
    { { 57, -382 }, "Deceased" },
    { { 112, -382 }, "Pension" },
    { { 112, -390 }, "plan" },
    { { 167, -382 }, "Legal rep" },
    { { 222, -382 }, "942 emp." },
    { { 277, -382 }, "Subtotal" },
    { { 332, -382 }, "Defered" },
    { { 332, -390 }, "Compensation" },
    { { 40, -412 }, "16 State" },
    { { 82, -412 }, "Employers state I.D. No." },
    { { 262, -412 }, "State wages, tips, etc." },
    { { 82, -442 }, "18 State income tax" },
    { { 262, -442 }, "19 Locality Name" },
    { { 82, -472 }, "20 Local wages, tips, etc." },
    { { 262, -472 }, "21 Local income tax" },
};

struct Value
{
    Point at;
    std::string text;
};

std::vector<Value> w2Values(const TTransferBuffer3 &r)
{
    // The composite lines keep their separators whether or not their parts are empty.
    return {
        { { 2, -10 }, SlotText(r.Control_Number) },
        { { 110, -10 }, SlotText(r.Fed_Wage) },
        { { 260, -10 }, SlotText(r.Fed_Tax) },
        { { 110, -40 }, SlotText(r.SS_Wage) },
        { { 260, -40 }, SlotText(r.SS_Tax) },
        { { 110, -70 }, SlotText(r.Med_Wage) },
        { { 260, -70 }, SlotText(r.Med_Tax) },
        { { 2, -100 }, SlotText(r.Emp_Name) },
        { { 2, -120 }, SlotText(r.Emp_Street) },
        { { 2, -140 },
          SlotText(r.Emp_City) + ", " + SlotText(r.Emp_State) + " " + SlotText(r.Emp_Zip) },
        { { 2, -170 }, SlotText(r.SS_Tips) },
        { { 136, -170 }, SlotText(r.A_Tips) },
        { { 269, -170 }, SlotText(r.A_EIC) },
        { { 2, -200 }, SlotText(r.Dep_Care_Ben) },
        { { 136, -200 }, SlotText(r.NonQ_Plans) },
        { { 269, -200 }, SlotText(r.Non1_Ben) },
        { { 2, -320 },
          SlotText(r.Empe_FName) + " " + SlotText(r.Empe_MI) + " " + SlotText(r.Empe_LName) },
        { { 2, -340 }, SlotText(r.Empe_Street) },
        { { 2, -360 },
          SlotText(r.Empe_City) + ", " + SlotText(r.Empe_State) + " " + SlotText(r.Empe_Zip) },
        { { 42, -420 }, SlotText(r.Tax_State) },
        { { 110, -420 }, SlotText(r.State_Emp_ID) },
        { { 260, -420 }, SlotText(r.State_Wages) },
        { { 110, -450 }, SlotText(r.State_Tax) },
        { { 260, -450 }, SlotText(r.Local_Name) },
        { { 110, -480 }, SlotText(r.Local_Wages) },
        { { 260, -480 }, SlotText(r.Local_Tax) },
    };
}

// A text operation, left out when there is nothing to draw.
void addText(Page &page, int x, int y, std::string text)
{
    if (!text.empty())
        page.push_back(TextOp(x, y, std::move(text)));
}

} // namespace

std::string NotPrintedText(std::string_view title)
{
    return "'" + std::string(title) + "' not printed. Error encountered during print.";
}

std::string ReportValueText(double v, int i)
{
    const EcvtDigits e = Ecvt(v, 8);
    if (i == FilingStatus)
        return e.digits.substr(0, 1);
    if (i == Allowances) {
        // The allowances show the count that is deducted: the whole part in as many digits
        // as it has, a negative count as "0"; a whole part of more than the eight digits the
        // slot holds shows eight "*".
        if (!(v >= 0.0))
            return "0";
        const double whole = std::trunc(v);
        if (whole >= 1e8)
            return "********";
        char buffer[16];
        const auto [end, ec] =
                std::to_chars(buffer, buffer + sizeof buffer, whole, std::chars_format::fixed, 0);
        (void)ec;
        return std::string(buffer, end);
    }
    // The amount rule: the digits before the point, ".", the next two digits, cut.
    // From 100,000 up the text would not fit the slot's eight characters: eight "*", so
    // no wrong number is ever shown.
    if (e.decimal > 5)
        return "********";
    std::string text;
    if (e.decimal < 0) {
        // Below 0.1 the digits start behind the point: "." and the first two decimals taken
        // from the rounded digits and cut (".05" for 0.05, ".00" for 0.004), as 0.5 shows ".50".
        text = ".";
        for (int place = 0; place < 2; ++place) {
            const int k = place + e.decimal;
            text += k >= 0 ? e.digits[static_cast<std::size_t>(k)] : '0';
        }
        return text;
    }
    const auto point = static_cast<std::size_t>(e.decimal);
    return e.digits.substr(0, point) + "." + e.digits.substr(point, 2);
}

std::string ReportDateText(const ReportDate &date)
{
    const char *month = date.month >= 1 && date.month <= 12 ? monthNames[date.month - 1] : "";
    std::string text;
    if (date.day >= 0 && date.day < 10)
        text += '0';
    text += std::to_string(date.day);
    text += ' ';
    text += month;
    text += ' ';
    text += std::to_string(date.year);
    text += ' ';
    return text;
}

std::vector<std::string> CommentLines(std::string_view comment)
{
    // Each line takes the rest when it fits, else up to and with the last blank among the
    // next 60 characters, else those 60 characters whole.
    std::vector<std::string> lines;
    while (!comment.empty()) {
        std::size_t length = comment.size();
        if (length > commentLineLength) {
            const std::size_t blank = comment.find_last_of(' ', commentLineLength - 1);
            length = blank == std::string_view::npos ? commentLineLength : blank + 1;
        }
        lines.emplace_back(comment.substr(0, length));
        comment.remove_prefix(length);
    }
    return lines;
}

ReportDate TodaysDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday };
}

Page ReportPrint(const double (&values)[PayVariableCount], std::string_view comment,
                 const ReportDate &date)
{
    Page page;
    page.push_back(RectangleOp(10, -10, 800, -40));
    addText(page, 20, -15, "Tolvane Report");
    addText(page, 675, -15, ReportDateText(date));
    for (int k = 0; k < 36; ++k) {
        const ReportLine &line = reportLines[k];
        std::string text = line.label;
        if (line.first >= 0)
            text += ReportValueText(values[line.first], line.first);
        if (line.second >= 0)
            text += " / " + ReportValueText(values[line.second], line.second);
        if (k < 18)
            addText(page, 20, -70 - 20 * k, std::move(text));
        else
            addText(page, 500, -50 - 20 * (k - 18), std::move(text));
    }
    addText(page, 20, -440, "Comment:");
    page.push_back(RectangleOp(10, -465, 800, -610));
    // The lines stand one below the other at the report's spacing, as many as the box
    // holds: a 179-character comment needs at most five.
    const std::vector<std::string> lines = CommentLines(comment);
    for (std::size_t k = 0; k < lines.size() && k < commentBoxLines; ++k)
        addText(page, 20, -470 - 20 * static_cast<int>(k), lines[k]);
    return page;
}

Page W2Print(const TTransferBuffer3 &record)
{
    const std::vector<Value> values = w2Values(record);
    // The label font is selected once when it is made, then again for every copy.
    Page page { SelectFontOp("Tms Rmn - 1", 8, 4) };
    for (const Point &origin : copyOrigins) {
        const int L = origin.x;
        const int T = origin.y;
        page.push_back(SelectFontOp("Tms Rmn - 1", 8, 4));
        page.push_back(RectangleOp(L, T, L + 399, T - 499));
        for (const Rule &rule : w2Rules)
            page.push_back(LineOp(L + rule.from.x, T + rule.from.y, L + rule.to.x, T + rule.to.y));
        for (const Label &label : w2Labels)
            addText(page, L + label.at.x, T + label.at.y, label.text);
        page.push_back(SelectFontOp("Tms Rmn - 2", 16, 6));
        for (const Value &value : values)
            addText(page, L + value.at.x, T + value.at.y, value.text);
    }
    return page;
}

Page TTLVPrintout::PrintPage(const ReportDate &date) const
{
    if (FileType == PayDocumentKind)
        return ReportPrint(V, SlotText(TCommentTransferBuffer.Edit), date);
    if (FileType == W2DocumentKind)
        return W2Print(TW2TransferBuffer);
    return {};
}
