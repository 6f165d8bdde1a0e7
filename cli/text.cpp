/*
 * Reads byte strings as UTF-8 and turns them into Windows-1252 bytes or into text with its
 * controls and broken bytes spelled out. The public functions loop over decodeUtf8, which finds
 * the rule for the lead byte in leadOf, checks the bytes after it and tells how far to move on.
 * That step is never 0, even for ill-formed input, so the loops end.
 */
#include "cli/text.h"

#include "core/files/codepage.h"

namespace {

// The bytes a sequence may continue with after its lead byte: the second byte's range rules
// out overlong forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
struct Lead
{
    // 0 marks a byte that begins no character; low and high are read only for lengths 2 to 4.
    std::size_t length;
    unsigned char low;
    unsigned char high;
};

Lead leadOf(unsigned char byte)
{
    if (byte < 0x80)
        return { 1, 0, 0 };
    if (byte >= 0xC2 && byte <= 0xDF)
        return { 2, 0x80, 0xBF };
    if (byte == 0xE0)
        return { 3, 0xA0, 0xBF };
    if (byte == 0xED)
        return { 3, 0x80, 0x9F };
    if (byte >= 0xE1 && byte <= 0xEF)
        return { 3, 0x80, 0xBF };
    if (byte == 0xF0)
        return { 4, 0x90, 0xBF };
    if (byte >= 0xF1 && byte <= 0xF3)
        return { 4, 0x80, 0xBF };
    if (byte == 0xF4)
        return { 4, 0x80, 0x8F };
    // A continuation byte, C0 and C1 (which begin only overlong forms), F5 and above.
    return { 0, 0, 0 };
}

bool isControl(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

void appendHex(std::string &out, unsigned char byte)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

} // namespace

Utf8Step decodeUtf8(std::string_view text, std::size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const Lead rule = leadOf(lead);
    if (rule.length == 0)
        return { 0, 1, false };
    if (rule.length == 1)
        return { lead, 1, true };
    // The mask leaves the lead byte's payload bits, and each later byte adds six: for E2 82 AC it
    // is 0x0F, and the code grows from 0x2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x7F >> rule.length);
    for (std::size_t k = 1; k < rule.length; ++k) {
        if (at + k >= text.size())
            return { 0, k, false };
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        const unsigned char low = k == 1 ? rule.low : 0x80;
        const unsigned char high = k == 1 ? rule.high : 0xBF;
        // The byte that breaks the sequence is not taken, so the next step reads it as a lead: E2
        // 82 41 gives an ill-formed piece of 2 bytes, then "A".
        if (next < low || next > high)
            return { 0, k, false };
        code = (code << 6) | (next & 0x3F);
    }
    return { code, rule.length, true };
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = decodeUtf8(text, i);
        if (!step.valid)
            return false;
        i += step.length;
    }
    return true;
}

std::size_t characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += decodeUtf8(text, i).length)
        ++count;
    return count;
}

bool commandLineToCp1252(std::string_view utf8, std::string &out)
{
    out.clear();
    bool ok = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Step step = decodeUtf8(utf8, i);
        // valid is tested first because an ill-formed piece has code 0, which would otherwise be
        // looked up as a NUL.
        const int byte = step.valid ? Cp1252FromCodePoint(step.code) : -1;
        if (byte < 0) {
            ok = false;
            out += '?';
        } else {
            out += static_cast<char>(byte);
        }
        i += step.length;
    }
    return ok;
}

std::string terminalText(std::string_view bytes, std::string_view kept)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Step step = decodeUtf8(bytes, i);
        const std::string_view piece = bytes.substr(i, step.length);
        i += step.length;
        // This test comes before the escapes, so a backslash or TAB in kept passes unchanged. Only
        // one-byte characters can be kept.
        if (step.valid && step.length == 1 && kept.find(piece.front()) != std::string_view::npos) {
            out += piece;
        } else if (step.valid && !isControl(step.code) && step.code != '\\') {
            out += piece;
        } else if (step.valid && step.code == '\t') {
            out += "\\t";
        } else if (step.valid && step.code == '\n') {
            out += "\\n";
        } else if (step.valid && step.code == '\r') {
            out += "\\r";
        } else if (step.valid && step.code == '\\') {
            out += "\\\\";
        } else {
            // Controls without a short form end here too, byte by byte: U+0085, well formed as C2
            // 85, becomes \xc2\x85.
            for (char c : piece)
                appendHex(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}
