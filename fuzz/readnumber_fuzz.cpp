// The atof rule on arbitrary texts, against a plain reading of its decimal grammar.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/calc/update.h"
#include "fuzz/fuzzsupport.h"

namespace {

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// White space, a sign, digits with an optional point and digits (at least one digit in all),
// an exponent only when a digit follows its letter and sign. The number is the longest
// such prefix; a value out of a double's range is 0, as is a text without a number.
double reference(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    std::size_t digits = 0;
    while (i < text.size() && digit(text[i])) {
        number += text[i++];
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && digit(text[i])) {
            number += text[i++];
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        if (j < text.size() && digit(text[j])) {
            while (j < text.size() && digit(text[j]))
                exponent += text[j++];
            number += exponent;
        }
    }
    // A pure decimal text: strtod rounds it correctly, as any reader must.
    const double value = std::strtod(number.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const double value = ReadNumber(text);
    fuzzCheck(std::isfinite(value), "a text read as a number that is not finite");
    const double expected = reference(text);
    // A zero's sign is no number of its own: no text shows it.
    if (value != expected) {
        std::fprintf(stderr, "read %.17g, expected %.17g\n", value, expected);
        fuzzFailure("a text read as another number than its decimal grammar says");
    }
    return 0;
}
