/*
 * Turns arithmetic into text that shows how each result was made. Traced operands carry their
 * expression and its rank, and combining two of them joins the texts while the caller supplies the
 * value, so nothing is calculated here. A trace then copies finished figures into a list of steps,
 * which is written out in recording order. Numbers are formatted with to_chars, so the locale
 * never changes them.
 */
#include "core/calc/explain.h"

#include <charconv>
#include <cmath>

namespace {

std::string fixedText(double value, int decimals)
{
    char buffer[400];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0.000000");
}

} // namespace

std::string NumberText(double value)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : value > 0 ? "inf" : "(-inf)";
    char buffer[400];
    const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text = ec == std::errc() ? std::string(buffer, end) : fixedText(value, 6);
    // Pads to two decimals without cutting longer ones: "489" becomes "489.00", "0.5" becomes
    // "0.50", and "363.2685" stays.
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        text += ".00";
    else if (text.size() - point < 3)
        text.append(3 - (text.size() - point), '0');
    // signbit also catches negative zero, which value < 0 would miss; it is written "(-0.00)".
    if (std::signbit(value))
        text = "(" + text + ")";
    return text;
}

Figure Figure::tracedNumber(double value)
{
    Figure figure(value);
    figure.m_text = NumberText(value);
    return figure;
}

Figure Figure::combine(const Figure &a, char op, const Figure &b, double value)
{
    Figure result(value);
    const Rank rank = op == '+' || op == '-' ? Rank::Sum : Rank::Product;
    const std::string left = a.traced() ? a.m_text : NumberText(a.m_value);
    const std::string right = b.traced() ? b.m_text : NumberText(b.m_value);
    // Worked out from the left: the left operand needs parentheses only when it holds less
    // tightly than the operator, the right one also when it holds as tightly.
    const bool leftParens = a.traced() && a.m_rank < rank;
    // Equal rank matters on the right: 10.00 - (4.00 - 1.00) is 7, but without the parentheses it
    // would read as 5.
    const bool rightParens = b.traced() && b.m_rank <= rank;
    result.m_text = (leftParens ? "(" + left + ")" : left) + ' ' + op + ' '
            + (rightParens ? "(" + right + ")" : right);
    result.m_rank = rank;
    return result;
}

std::string StepValueText(double value)
{
    // Infinities and NaN take NumberText's spelling, so both columns of a line agree.
    if (!std::isfinite(value))
        return NumberText(value);
    return fixedText(value, 6);
}

void CalcTrace::record(std::string_view label, const Figure &figure)
{
    std::string name(label);
    if (!std::isfinite(figure.value()))
        name += ", beyond the range of a double";
    m_steps.push_back({ std::move(name),
                        figure.traced() ? figure.expression() : NumberText(figure.value()),
                        figure.value() });
}

void CalcTrace::recordCleared(std::string_view label)
{
    // Appends a step and leaves the out-of-range one before it in place.
    m_steps.push_back({ std::string(label), NumberText(0.0), 0.0 });
}

std::string CalcTrace::text() const
{
    std::string text;
    for (const Step &step : m_steps)
        text += step.label + " = " + step.expression + " = " + StepValueText(step.value) + '\n';
    return text;
}
