#pragma once

#include <string>
#include <string_view>
#include <vector>

// How each figure of a paycheck was made. Calc works on Figures: each is a double, computed
// exactly as a double is, and, while the paycheck is being explained, the expression that
// made it, written with the numbers it used. So the explanation comes from the very
// arithmetic that gives the results and cannot drift from it.

// A number, and while traced the expression that gives it: numbers, + - * / and
// parentheses, worked out by the usual precedence and from the left, as C++ works out the
// same operations, so it gives the value to the bit.
class Figure
{
public:
    // An untraced figure: arithmetic on it costs what arithmetic on a double costs.
    Figure(double value)
        : m_value(value)
    {
    }
    // The number value; traced, it is written as NumberText writes it.
    static Figure number(double value, bool traced)
    {
        return traced ? tracedNumber(value) : Figure(value);
    }

    double value() const { return m_value; }
    bool traced() const { return !m_text.empty(); }
    const std::string &expression() const { return m_text; }
    // The same value as a single number, the expression that made it set aside.
    Figure asNumber() const { return number(m_value, traced()); }

    // A double beside a traced figure (a constant of a rule) is traced as a number too.
    // Untraced, an operation is the operation on doubles and nothing more.
    friend Figure operator+(const Figure &a, const Figure &b)
    {
        const double value = a.m_value + b.m_value;
        return a.traced() || b.traced() ? combine(a, '+', b, value) : Figure(value);
    }
    friend Figure operator-(const Figure &a, const Figure &b)
    {
        const double value = a.m_value - b.m_value;
        return a.traced() || b.traced() ? combine(a, '-', b, value) : Figure(value);
    }
    friend Figure operator*(const Figure &a, const Figure &b)
    {
        const double value = a.m_value * b.m_value;
        return a.traced() || b.traced() ? combine(a, '*', b, value) : Figure(value);
    }
    friend Figure operator/(const Figure &a, const Figure &b)
    {
        const double value = a.m_value / b.m_value;
        return a.traced() || b.traced() ? combine(a, '/', b, value) : Figure(value);
    }

private:
    // How tightly the expression holds together: a number, a product or quotient, a sum or
    // difference. An operand holding less tightly than its operator is put in parentheses.
    enum class Rank { Sum, Product, Number };

    static Figure tracedNumber(double value);
    // The traced result of a op b, whose value is given.
    static Figure combine(const Figure &a, char op, const Figure &b, double value);

    double m_value;
    std::string m_text; // empty: not traced
    Rank m_rank = Rank::Number;
};

// A number as an explanation writes it: in fixed notation, the shortest that reads back as
// the same double, with at least two decimals ("489.00", "0.0765", "363.2685"); a negative
// number in parentheses ("(-5.00)"), so that every expression stays numbers, operators and
// parentheses.
std::string NumberText(double value);

// The steps of one computation, in the order it took them.
class CalcTrace
{
public:
    struct Step
    {
        std::string label;
        std::string expression;
        double value;
    };

    // Notes the step label that made figure; a figure that went beyond the range of a double
    // gets its label marked so.
    void record(std::string_view label, const Figure &figure);
    // The step label once more with 0.00: a result beyond the range of a double is set to 0.
    void recordCleared(std::string_view label);

    const std::vector<Step> &steps() const { return m_steps; }

    // Every step one a line, "LABEL = EXPRESSION = VALUE", VALUE as "%.6f" in the C locale.
    std::string text() const;

private:
    std::vector<Step> m_steps;
};

// The value of a step as its line shows it: "%.6f" in the C locale.
std::string StepValueText(double value);
