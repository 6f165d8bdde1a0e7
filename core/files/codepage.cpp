/*
 * Converts text between Windows code page 1252 and UTF-8, with code points as the middle step.
 * Bytes 0x80 to 0x9F go through a table; the others equal their code points. Decoding has no
 * failure result and turns undefined bytes into U+FFFD, while encoding writes '?' for what it
 * cannot express and returns false, with the output still complete.
 */
#include "core/files/codepage.h"

namespace {

// Bytes 0x80..0x9F; 0 marks the five the set leaves undefined. The rest is Latin-1.
// clang-format off
constexpr char16_t high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes suffice, as Cp1252ToCodePoint yields nothing above 0xFFFD. The euro sign
        // 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

char32_t Cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return high[byte - 0x80] ? high[byte - 0x80] : char32_t(0xFFFD);
    return byte;
}

int Cp1252FromCodePoint(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<int>(code);
    // Position gives the byte: 0x20AC sits at index 0 and returns 0x80. A code such as 0x81 is not
    // in the table and ends at -1.
    for (int k = 0; k < 32; ++k)
        if (high[k] != 0 && high[k] == code)
            return 0x80 + k;
    return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char c : bytes)
        appendUtf8(out, Cp1252ToCodePoint(c));
    return out;
}

bool Utf8ToCp1252(std::string_view utf8, std::string &out)
{
    out.clear();
    bool ok = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // A continuation byte in lead position, 0x80 to 0xBF, gets length 0 and is invalid.
        std::size_t length = lead < 0x80 ? 1
                : lead >= 0xF0           ? 4
                : lead >= 0xE0           ? 3
                : lead >= 0xC0           ? 2
                                         : 0;
        char32_t code = length == 1 ? lead
                : length == 2       ? lead & 0x1F
                : length == 3       ? lead & 0x0F
                                    : lead & 0x07;
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        const int byte = valid ? Cp1252FromCodePoint(code) : -1;
        if (byte < 0) {
            ok = false;
            out += '?';
        } else {
            out += static_cast<char>(byte);
        }
        // After a malformed sequence only its lead is skipped, so the next byte is examined
        // afresh: E2 41 gives "?A". A well-formed character without a byte is skipped whole and
        // leaves a single '?'.
        i += valid ? length : 1;
    }
    return ok;
}
