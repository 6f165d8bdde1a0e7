/*
 * Makes up paychecks as texts for calc and takes apart what the tool prints or saves, so that
 * tests can build the output they expect. typicalPaycheck() draws a paycheck, oddPaycheck() starts
 * from one and swaps some texts for awkward ones, and calcArgs() turns the result into a command
 * line. The drawing functions share one Draw by reference, and each number drawn moves its state
 * on. Adding, removing or reordering a draw therefore changes the paychecks drawn after it.
 */
#include "tests/cli/payroll.h"

#include <sstream>

// The order is the rule here: the first 14 names match PaycheckTexts::inputs position by position,
// and tests pair index i with field i + 1 of a register line, after the file name.
const std::vector<std::string> payNames = {
    "straight_hours",
    "overtime_hours",
    "holiday_hours",
    "sick_hours",
    "hourly_wage",
    "shift_differential_pct",
    "filing_status",
    "allowances",
    "nontaxable_deduction",
    "nontaxable_deduction_pct",
    "state_tax_pct",
    "local_tax_pct",
    "taxable_deduction",
    "pay_period",
    "state_tax",
    "local_tax",
    "fica",
    "income_tax",
    "straight_pay",
    "overtime_pay",
    "holiday_pay",
    "sick_pay",
    "shift_pay",
    "other_pay",
    "gross_pay",
    "net_pay",
    "federal_taxable_wage",
    "double_time_hours",
    "holiday_hours_worked",
};

std::vector<std::string> PaycheckTexts::calcArgs(const std::vector<std::string> &options) const
{
    std::vector<std::string> args = { "calc" };
    args.insert(args.end(), options.begin(), options.end());
    if (!otherPay.empty())
        args.insert(args.end(), { "--other-pay", otherPay });
    if (!holidayWorked.empty())
        args.insert(args.end(), { "--holiday-worked", holidayWorked });
    if (!doubleTime.empty())
        args.insert(args.end(), { "--double-time", doubleTime });
    // Ends the options, so that an input such as "-5" is read as a value.
    args.push_back("--");
    args.insert(args.end(), inputs.begin(), inputs.end());
    return args;
}

unsigned Draw::below(unsigned n)
{
    // A 64-bit linear congruential step; the high bits are the well-mixed ones.
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 31 bits. n must not be 0, since the remainder would be undefined.
    return static_cast<unsigned>((m_state >> 33) % n);
}

namespace {

// The decimals are drawn digit by digit and trailing zeros stay: number(draw, 15, 1) gives texts
// from "0.0" to "14.9".
std::string number(Draw &draw, unsigned wholeBelow, unsigned decimals)
{
    std::string text = std::to_string(draw.below(wholeBelow));
    if (decimals > 0) {
        text += '.';
        for (unsigned k = 0; k < decimals; ++k)
            text += static_cast<char>('0' + draw.below(10));
    }
    return text;
}

} // namespace

PaycheckTexts typicalPaycheck(Draw &draw)
{
    PaycheckTexts p;
    const std::string overtime = draw.below(3) == 0 ? "0" : number(draw, 15, draw.below(2));
    const std::string holiday = draw.below(3) == 0 ? number(draw, 17, 0) : "0";
    // A braced list is evaluated from left to right, so the draws happen in the order written.
    p.inputs = {
        number(draw, 81, draw.below(3)), // straight hours
        overtime,
        holiday,
        draw.below(4) == 0 ? number(draw, 9, 0) : "0", // sick hours
        number(draw, 60, 2), // hourly wage
        draw.below(3) == 0 ? number(draw, 10, 1) : "0", // shift differential %
        std::to_string(1 + draw.below(2)), // filing status
        std::to_string(draw.below(12)), // allowances
        draw.below(4) == 0 ? number(draw, 50, 2) : "0",
        draw.below(4) == 0 ? number(draw, 6, 1) : "0",
        number(draw, 8, draw.below(2)), // state tax %
        number(draw, 3, draw.below(3)), // local tax %
        draw.below(4) == 0 ? number(draw, 30, 2) : "0",
        std::to_string(1 + draw.below(3)), // pay period
    };
    if (draw.below(2) == 0)
        p.otherPay = number(draw, 900, 2);
    // The second draw is made only when there are holiday hours, so paychecks use up different
    // numbers of draws.
    if (holiday != "0" && draw.below(2) == 0)
        p.holidayWorked = std::to_string(draw.below(9));
    if (overtime != "0" && draw.below(2) == 0)
        p.doubleTime = std::to_string(draw.below(5));
    return p;
}

PaycheckTexts oddPaycheck(Draw &draw)
{
    static const std::vector<std::string> odd = {
        "",        " 7",    "+3",        "-5",   "1e2", "2.5e-1x", "********", "00.05",
        ".5",      "abc",   "12,5",      "0x10", "inf", "nan",     "3.",       "-0",
        "99999.9", "1e308", "123456789", "\t4",  "2.5", "3.5",     "0.004",    "40",
    };
    PaycheckTexts p = typicalPaycheck(draw);
    for (std::string &input : p.inputs)
        if (draw.below(3) == 0)
            input = draw.pick(odd);
    static const std::vector<std::string> oddPrompts = { "",       "abc", "-2",     " 5",  "1e3",
                                                         "******", ".05", "999999", "7.25" };
    // Pointers let the loop change p's own members. Picking "" takes the option away.
    for (std::string *prompt : { &p.otherPay, &p.holidayWorked, &p.doubleTime })
        if (draw.below(3) == 0)
            *prompt = draw.pick(oddPrompts);
    return p;
}

std::string batchLine(std::size_t row, const std::string &calcOutput)
{
    std::string line = std::to_string(row);
    std::istringstream in(calcOutput);
    std::string result;
    // A line without a tab is taken whole, because npos + 1 wraps to 0. Row 3 with "a\t1.00" and
    // "b\t2.00" gives "3,1.00,2.00".
    while (std::getline(in, result))
        line += ',' + result.substr(result.find('\t') + 1);
    return line + "\r\n";
}

std::vector<std::string> splitCsvLine(const std::string &line)
{
    // Starting with one field keeps empty ones: "a,,b" gives three fields and "" gives one.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::vector<std::string> splitLines(const std::string &text, bool crlf)
{
    const std::string end = crlf ? "\r\n" : "\n";
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = text.find(end, at);
        if (next == std::string::npos)
            next = text.size();
        lines.push_back(text.substr(at, next - at));
        // After an unended last line this passes the end of the text, which also stops the loop.
        at = next + end.size();
    }
    return lines;
}

std::vector<std::string> payFileTokens(const std::string &bytes)
{
    std::istringstream in(bytes);
    std::vector<std::string> tokens;
    std::string token;
    in >> token; // the magic word
    while (in >> token)
        tokens.push_back(token);
    return tokens;
}
