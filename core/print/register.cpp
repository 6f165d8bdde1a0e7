#include "core/print/register.h"

#include <string>

#include "core/files/file.h"

namespace {

constexpr const char *TitleFace = "Arial";
constexpr int TitleHeight = 20;
constexpr const char *Face = "Courier New";
constexpr int LineHeight = 10;
constexpr int CharWidth = 5;

// Fifteen columns of 0.70 inch; a value ends 0.02 inch before its column does and keeps
// 0.04 inch from the one before.
constexpr int ColumnWidth = 70;
constexpr int ColumnRoom = 66;
constexpr int columnRight(int k)
{
    return ColumnWidth * (k + 1) - 2;
}

// A record's three lines and the space below them.
constexpr int BlockHeight = 3 * LineHeight + 4;
// The heads end above the first record; the totals keep a rule above them.
constexpr int FirstRecordY = -68;
constexpr int TotalsGap = 6;

// The column heads, at most 13 characters each: the 14 inputs, then the other 15 values.
constexpr const char *Heads[29] = {
    "Straight hrs",  "Overtime hrs", "Holiday hrs",  "Sick/vac hrs",  "Hourly wage", "Shift diff %",
    "Filing status", "Allowances",   "Nontax. ded.", "Nontax. ded %", "State tax %", "Local tax %",
    "Taxable ded.",  "Pay period",   "State tax",    "Local tax",     "FICA",        "Income tax",
    "Straight pay",  "Overtime pay", "Holiday pay",  "Sick/vac pay",  "Shift pay",   "Other pay",
    "Gross pay",     "Net pay",      "Fed. taxable", "Double time",   "Holiday wkd",
};

// Where value i stands: the inputs on a record's second line, the rest on its third.
int lineOf(int i)
{
    return i < 14 ? 1 : 2;
}
int columnOf(int i)
{
    return i < 14 ? i : i - 14;
}

// Draws text ending at right (or, with right < 0, beginning at left) within room units: at
// the record font's width when it fits, narrower when it does not.
void putText(Page &page, int left, int right, int y, int room, std::string_view text)
{
    if (text.empty())
        return;
    const int n = static_cast<int>(text.size());
    int width = CharWidth;
    if (n * width > room) {
        width = room / n > 0 ? room / n : 1;
        page.push_back(SelectFontOp(Face, LineHeight, width));
    }
    const int x = right >= 0 ? right - n * width : left;
    page.push_back(TextOp(x, y, std::string(text)));
    if (width != CharWidth)
        page.push_back(SelectFontOp(Face, LineHeight, CharWidth));
}

} // namespace

void RegisterLayout::startPage()
{
    Page page;
    page.push_back(SelectFontOp(TitleFace, TitleHeight, 0));
    page.push_back(TextOp(0, 0, "Payroll register"));
    page.push_back(SelectFontOp(Face, LineHeight, CharWidth));
    page.push_back(TextOp(0, -30, "File"));
    for (int i = 0; i < 29; ++i)
        putText(page, 0, columnRight(columnOf(i)), -30 - LineHeight * lineOf(i), ColumnRoom,
                Heads[i]);
    page.push_back(LineOp(0, -63, PageWidth, -63));
    m_pages.push_back(std::move(page));
    m_y = FirstRecordY;
}

void RegisterLayout::addBlock(std::string_view name, const double (&values)[29], bool totals)
{
    Page &page = m_pages.back();
    putText(page, 0, -1, m_y, PageWidth, name);
    for (int i = 0; i < 29; ++i) {
        if (totals && !RegisterSummed[i])
            continue;
        putText(page, 0, columnRight(columnOf(i)), m_y - LineHeight * lineOf(i), ColumnRoom,
                PayValueText(values[i]));
    }
    m_y -= BlockHeight;
}

void RegisterLayout::AddRecord(std::string_view name, const double (&values)[29])
{
    if (m_pages.empty() || m_y - 3 * LineHeight < -PageHeight)
        startPage();
    addBlock(name, values, false);
}

std::vector<Page> RegisterLayout::Finish(const double (&totals)[29])
{
    if (m_pages.empty() || m_y - TotalsGap - 3 * LineHeight < -PageHeight)
        startPage();
    // A rule parts the totals from the records above them on their page.
    if (m_y != FirstRecordY) {
        m_pages.back().push_back(LineOp(0, m_y + 2, PageWidth, m_y + 2));
        m_y -= TotalsGap;
    }
    addBlock("TOTAL", totals, true);

    std::vector<Page> pages = std::move(m_pages);
    m_pages.clear();
    const std::string count = std::to_string(pages.size());
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string number = "Page " + std::to_string(k + 1) + " of " + count;
        putText(pages[k], 0, PageWidth, -6, PageWidth, number);
    }
    return pages;
}
