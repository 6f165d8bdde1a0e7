#pragma once

#include <string_view>

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

#include "core/files/savefile.h"
#include "core/print/page.h"

class QPainter;

// Draws page on painter. The page's (0, 0) is the painter's origin (the top left corner of
// a printer's printable area); one logical unit is 0.01 inch at the painter device's logical
// resolution, y upward. Texts are placed by their top left corner and drawn upright at their
// true size; a page that selects no font is drawn in Liberation Mono 10 pt. Pen and brush
// are those of a device at rest: black lines, rectangles filled white. The painter's state
// is as it was afterwards.
void drawPage(QPainter &painter, const Page &page);

// The family a face the page asks for is drawn in: Liberation Serif for "Tms Rmn" and
// "Times New Roman", Liberation Mono for "Courier New", Liberation Sans for the others.
QString pageFontFamily(std::string_view face);

// The font a page's font selection gives: the family of face, sized so that its character
// cell is height units tall and its average character width units wide (0: as the face
// draws it). A negative height is the character height without the internal leading, as the
// old system read it; 0 is the report font's size.
QFont pageFont(std::string_view face, int height, int width);

// The pay report's font: no font is selected on it.
QFont reportFont();

// How a PDF of a page is made: its page layout, resolution in dots an inch, PDF version,
// title and creator.
struct PdfSetup
{
    QPageLayout layout;
    int resolution;
    QPagedPaintDevice::PdfVersion version;
    QString title;
    QString creator;
};

// tolvane-cli's PDF: US Letter with 0.25-inch margins at 1200 dots an inch, PDF 1.4, its title
// and creator the print job's title.
PdfSetup letterPdfSetup();

// A PDF of one page holding page, made as setup says; empty when it could not be made.
QByteArray pagePdf(const Page &page, const PdfSetup &setup);

// The same by letterPdfSetup().
QByteArray pagePdf(const Page &page);

// Writes pagePdf(page) to path by the crash-safe write: an existing file is replaced whole,
// or left as it was when the write fails (why in reason, when given).
[[nodiscard]] SaveStatus writePagePdf(const char *path, const Page &page,
                                      std::string *reason = nullptr);

// The page on a white US Letter sheet, its margins of 0.25 inch included, at dpi dots an inch.
QImage pageImage(const Page &page, int dpi);
