/*
 * Walks the text one decoded step at a time and copies, escapes or replaces each piece.
 */
#include "cli/json.h"

#include "cli/text.h"

std::string jsonString(std::string_view utf8)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Step step = decodeUtf8(utf8, i);
        // An ill-formed piece takes the same path below as a real U+FFFD.
        const char32_t code = step.valid ? step.code : 0xFFFD;
        if (code == '"' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xFFFD) {
            out += "\\u";
            // Four hex digits, highest first: 0x1F gives 0, 0, 1, f.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += digits[(code >> shift) & 0xF];
        } else {
            out.append(utf8.substr(i, step.length));
        }
        i += step.length;
    }
    out += '"';
    return out;
}
