/*
 * Turns a page's drawing operations into lines of tab-separated text, in drawing order, decoding
 * texts to UTF-8 before escaping them.
 */
#include "core/print/page.h"

#include "core/files/codepage.h"

namespace {

// Works byte by byte on UTF-8: the bytes of a multibyte character are all 0x80 or above, so none
// can be taken for a tab, line end or backslash.
void appendEscaped(std::string &out, const std::string &utf8)
{
    for (char c : utf8) {
        switch (c) {
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

std::string LayoutText(const Page &page)
{
    std::string out;
    // Writes the tab before the number, so no line ends in a tab: a line from (0, -30) to (399,
    // -30) becomes the word and four numbers, each after its tab.
    const auto number = [&out](int n) {
        out += '\t';
        out += std::to_string(n);
    };
    for (const PageOp &op : page) {
        switch (op.kind) {
        case PageOpKind::SelectFont:
            out += "font\t";
            appendEscaped(out, Cp1252ToUtf8(op.text));
            number(op.height);
            number(op.width);
            break;
        case PageOpKind::Rectangle:
        case PageOpKind::Line:
            out += op.kind == PageOpKind::Rectangle ? "rect" : "line";
            number(op.x);
            number(op.y);
            number(op.x2);
            number(op.y2);
            break;
        case PageOpKind::Text:
            out += "text";
            number(op.x);
            number(op.y);
            out += '\t';
            appendEscaped(out, Cp1252ToUtf8(op.text));
            break;
        }
        out += '\n';
    }
    return out;
}
