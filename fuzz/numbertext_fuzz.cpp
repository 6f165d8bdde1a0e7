// Every number-to-text rule on arbitrary doubles: each text fits its place, holds digits, a
// point or "*" only, and a text of a defined form reads back as the value cut, never as
// another number.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/calc/update.h"
#include "fuzz/fuzzsupport.h"

namespace {

// |v| rounded to n significant digits and the point's place, taken from printf's "%e".
struct Rounded
{
    std::string digits;
    int decimal;
};

Rounded rounded(double v, int n)
{
    const double magnitude = std::fabs(v);
    if (magnitude == 0.0)
        return { std::string(static_cast<std::size_t>(n), '0'), 1 };
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", n - 1, magnitude);
    Rounded r;
    r.digits += buffer[0];
    if (n > 1)
        r.digits.append(buffer + 2, static_cast<std::size_t>(n - 1));
    r.decimal = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    return r;
}

// The rounded digits cut after the second place behind the point.
double cut(const Rounded &r)
{
    const int n = static_cast<int>(r.digits.size());
    std::string text;
    for (int k = 0; k < r.decimal; ++k)
        text += k < n ? r.digits[static_cast<std::size_t>(k)] : '0';
    text += '.';
    for (int k = r.decimal; k < r.decimal + 2; ++k)
        text += k >= 0 && k < n ? r.digits[static_cast<std::size_t>(k)] : '0';
    return std::strtod(text.c_str(), nullptr);
}

bool allStars(const std::string &text)
{
    return !text.empty() && text.find_first_not_of('*') == std::string::npos;
}

// Digits with one point, or the slot's stars alone.
void checkForm(const std::string &text, std::size_t width, const char *rule)
{
    if (text.empty() || text.size() > width) {
        std::fprintf(stderr, "%s gave \"%s\"\n", rule, text.c_str());
        fuzzFailure("a text does not fit its place");
    }
    if (allStars(text))
        return;
    const bool digitsAndPoint = text.find_first_not_of("0123456789.") == std::string::npos
            && text.find('.') == text.rfind('.');
    if (!digitsAndPoint) {
        std::fprintf(stderr, "%s gave \"%s\"\n", rule, text.c_str());
        fuzzFailure("a text holds a character other than digits and one point");
    }
}

// A pointed rule: n significant digits, stars from `limit` digits before the point up.
void checkAmountRule(double v, const std::string &text, std::size_t width, int n, int limit,
                     const char *rule)
{
    checkForm(text, width, rule);
    if (!std::isfinite(v))
        return;
    const Rounded r = rounded(v, n);
    const bool tooLarge = r.decimal > limit;
    if (tooLarge != allStars(text) || (!tooLarge && text.find('.') == std::string::npos)) {
        std::fprintf(stderr, "%s of %.17g gave \"%s\"\n", rule, v, text.c_str());
        fuzzFailure("a text shows stars for a value it can show, or none for one it cannot");
    }
    if (!tooLarge && ReadNumber(text) != cut(r)) {
        std::fprintf(stderr, "%s of %.17g gave \"%s\", not %.17g\n", rule, v, text.c_str(), cut(r));
        fuzzFailure("a text reads back as another number than the value cut");
    }
}

// The prompt's rule: the pointed rule of five digits below 100,000; from there the value
// rounded to a whole number while it has six digits, stars above. Accepted as shown, the
// text gives the value it reads as, and stars give the value itself.
void checkPromptRule(double v)
{
    const std::string text = PromptText(v);
    if (std::isfinite(v) && rounded(v, 5).decimal > 5) {
        checkForm(text, 6, "PromptText");
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(v));
        const bool fits = std::strlen(whole) <= 6;
        if (fits ? text != whole : !allStars(text)) {
            std::fprintf(stderr, "PromptText of %.17g gave \"%s\"\n", v, text.c_str());
            fuzzFailure("a prompt text from 100,000 up is not the rounded whole number");
        }
    } else {
        checkAmountRule(v, text, 6, 5, 5, "PromptText");
    }
    if (std::isfinite(v)) {
        const double accepted = PromptValue(v, text);
        if (allStars(text) ? accepted != v : accepted != ReadNumber(text))
            fuzzFailure("a prompt text accepted as shown gives another value");
    }
}

void checkValue(double v)
{
    checkAmountRule(v, WorksheetText(v), 9, 8, 8, "WorksheetText");
    checkPromptRule(v);
    checkAmountRule(v, W2BoxText(v), 11, 11, 8, "W2BoxText");

    const std::string status = WorksheetText(v, WorksheetSlot::FilingStatus);
    fuzzCheck(status.size() == 1 && status[0] >= '0' && status[0] <= '9',
              "the filing status is not one digit");
    if (std::isfinite(v))
        fuzzCheck(status[0] == rounded(v, 8).digits[0],
                  "the filing status is not the value's first digit");

    const std::string allowances = WorksheetText(v, WorksheetSlot::Allowances);
    checkForm(allowances, 9, "allowances");
    fuzzCheck(allowances.find('.') == std::string::npos, "the allowances show a point");
    if (std::isfinite(v)) {
        const double count = v < 0.0 ? 0.0 : std::trunc(v);
        if (count < 1e9)
            fuzzCheck(ReadNumber(allowances) == count, "the allowances show another count");
        else
            fuzzCheck(allStars(allowances), "an allowance count too large shows no stars");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // An odd first byte: the rest is a text for strtod (values near the rules' edges are
    // easy to write); an even one: the rest is raw doubles, every bit pattern.
    if (data[0] & 1) {
        const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
        checkValue(std::strtod(text.c_str(), nullptr));
        return 0;
    }
    for (std::size_t at = 1; at + sizeof(double) <= size; at += sizeof(double)) {
        double v;
        std::memcpy(&v, data + at, sizeof v);
        checkValue(v);
    }
    return 0;
}
