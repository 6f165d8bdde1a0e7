#pragma once

#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Works out an explanation's expression: numbers, + - * / and parentheses, by the usual
// precedence and from the left, each operation on doubles. Nothing when the text holds
// anything else or does not end where the expression does.
class ExpressionValue
{
public:
    static std::optional<double> of(std::string_view text)
    {
        ExpressionValue parser(text);
        const std::optional<double> value = parser.sum();
        parser.skipBlanks();
        if (!value || parser.m_at != text.size())
            return std::nullopt;
        return value;
    }

private:
    explicit ExpressionValue(std::string_view text)
        : m_text(text)
    {
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
    }
    bool take(char c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    std::optional<double> sum()
    {
        std::optional<double> value = product();
        while (value) {
            if (take('+')) {
                const std::optional<double> right = product();
                value = right ? std::optional<double>(*value + *right) : std::nullopt;
            } else if (take('-')) {
                const std::optional<double> right = product();
                value = right ? std::optional<double>(*value - *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> product()
    {
        std::optional<double> value = factor();
        while (value) {
            if (take('*')) {
                const std::optional<double> right = factor();
                value = right ? std::optional<double>(*value * *right) : std::nullopt;
            } else if (take('/')) {
                const std::optional<double> right = factor();
                value = right ? std::optional<double>(*value / *right) : std::nullopt;
            } else {
                break;
            }
        }
        return value;
    }
    std::optional<double> factor()
    {
        if (take('(')) {
            const std::optional<double> inner = sum();
            return inner && take(')') ? inner : std::nullopt;
        }
        if (take('-')) {
            const std::optional<double> inner = factor();
            return inner ? std::optional<double>(-*inner) : std::nullopt;
        }
        skipBlanks();
        // Digits and a point only: no sign, exponent, "inf" or hexadecimal.
        const std::size_t start = m_at;
        while (m_at < m_text.size()
               && ((m_text[m_at] >= '0' && m_text[m_at] <= '9') || m_text[m_at] == '.'))
            ++m_at;
        if (m_at == start)
            return std::nullopt;
        double value = 0;
        const auto [end, ec] = std::from_chars(m_text.data() + start, m_text.data() + m_at, value,
                                               std::chars_format::fixed);
        if (ec != std::errc() || end != m_text.data() + m_at)
            return std::nullopt;
        return value;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

// One line of an explanation, "LABEL = EXPRESSION = VALUE", split at its first and last
// " = "; nothing when it has fewer than two.
struct ExplainedStep
{
    std::string label;
    std::string expression;
    std::string value;

    static std::optional<ExplainedStep> of(std::string_view line)
    {
        const std::size_t first = line.find(" = ");
        const std::size_t last = line.rfind(" = ");
        if (first == std::string_view::npos || first == last)
            return std::nullopt;
        return ExplainedStep { std::string(line.substr(0, first)),
                               std::string(line.substr(first + 3, last - first - 3)),
                               std::string(line.substr(last + 3)) };
    }
};

// The lines of a text, without their line ends.
inline std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A value as an explanation prints it: "%.6f".
inline std::string printed(double value)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    return buffer;
}
