#pragma once

#include <string_view>
#include <vector>

#include "core/print/page.h"

// A payroll register: one record of the 29 pay values for each pay file, then their totals.

// The values a register's totals add up: every one but the hourly wage, the filing status,
// the allowances, the pay period and the four percentages, which are no amounts.
inline constexpr bool RegisterSummed[29] = {
    true,  true,  true,  true, // hours
    false, false, false, false, // hourly wage, shift differential %, filing status, allowances
    true,  false, false, false, // non-taxable deduction, its %, state and local tax %
    true,  false, // taxable deduction, pay period
    true,  true,  true,  true,  true, true, true, true, true, true, true, true, // results
    true,  true,  true, // federal taxable wage, double-time and holiday hours worked
};

// The register printed on US Letter sheets turned landscape: on every page a title, the
// column heads and "Page N of M"; each record in three lines (the file's name, the 14
// inputs, the 12 results with the federal taxable wage and the two prompted hours), each
// value as a pay file holds it, right-aligned in its column; the totals close the last page.
// Records are drawn in Courier New at 0.10 by 0.05 inch a character; a text too long for
// its room is drawn narrower until it fits, so nothing is cut or drawn over its neighbour.
class RegisterLayout
{
public:
    // The page area a register page fills: 10.5 by 8 inches.
    static constexpr int PageWidth = 1050;
    static constexpr int PageHeight = 800;

    // Adds the record of one pay file: its name as printed (Windows-1252) and its values.
    void AddRecord(std::string_view name, const double (&values)[29]);

    // Adds the totals (the values of RegisterSummed only) and gives every page numbered;
    // the layout starts empty again.
    std::vector<Page> Finish(const double (&totals)[29]);

private:
    void startPage();
    void addBlock(std::string_view name, const double (&values)[29], bool totals);

    std::vector<Page> m_pages;
    int m_y = 0;
};
