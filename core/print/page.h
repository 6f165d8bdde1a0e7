#pragma once

#include <string>
#include <utility>
#include <vector>

// A printed page as data: the drawing operations in drawing order, in the page's logical
// units (0.01 inch, x to the right and y upward from the top left corner of the printable
// area, so every y on the page is negative). One renderer draws them on any device.

enum class PageOpKind { SelectFont, Text, Rectangle, Line };

struct PageOp
{
    PageOpKind kind;
    // Text: its top left corner. Rectangle: left, top. Line: the first point.
    int x = 0;
    int y = 0;
    // Rectangle: right, bottom. Line: the second point.
    int x2 = 0;
    int y2 = 0;
    // SelectFont: the character cell height and the average character width.
    int height = 0;
    int width = 0;
    // Text: the characters drawn, Windows-1252 bytes. SelectFont: the face name asked for.
    std::string text;

    bool operator==(const PageOp &) const = default;
};

using Page = std::vector<PageOp>;

inline PageOp SelectFontOp(std::string face, int height, int width)
{
    return { PageOpKind::SelectFont, 0, 0, 0, 0, height, width, std::move(face) };
}
inline PageOp TextOp(int x, int y, std::string text)
{
    return { PageOpKind::Text, x, y, 0, 0, 0, 0, std::move(text) };
}
inline PageOp RectangleOp(int left, int top, int right, int bottom)
{
    return { PageOpKind::Rectangle, left, top, right, bottom, 0, 0, {} };
}
inline PageOp LineOp(int x1, int y1, int x2, int y2)
{
    return { PageOpKind::Line, x1, y1, x2, y2, 0, 0, {} };
}

// The operations one a line, as tolvane-cli's layout lists them, in UTF-8:
//   font<TAB>FACE<TAB>HEIGHT<TAB>WIDTH
//   rect<TAB>LEFT<TAB>TOP<TAB>RIGHT<TAB>BOTTOM
//   line<TAB>X1<TAB>Y1<TAB>X2<TAB>Y2
//   text<TAB>X<TAB>Y<TAB>TEXT
// Texts and faces are decoded from Windows-1252; a TAB, line feed, carriage return and
// backslash in them are written \t, \n, \r and \\.
std::string LayoutText(const Page &page);
