#include "render/pagerenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include "core/files/codepage.h"
#include "core/print/printout.h"

namespace {

constexpr double unitsPerInch = 100.0;
constexpr double pointsPerInch = 72.0;
constexpr double marginInches = 0.25;

// A line as thin as one dot of a 300-dpi printer, the finest the old pages were printed at,
// and never thinner than a dot of the device.
constexpr double penUnits = unitsPerInch / 300.0;

// The proportions of a family's face at a size large enough that rounding does not show:
// the character cell and the average character width per em.
struct FaceShape
{
    double cellPerEm;
    double ascentPerEm;
    double averagePerEm;
};

// The average character width as the faces of the old system stated it: the lowercase
// letters and the blank weighted by how often they occur in English text. Newer fonts state
// an average over all their glyphs, which is far wider and would shrink the requested width.
double weightedAverageWidth(const QFontMetricsF &metrics)
{
    constexpr int weights[26] = { 64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6, 35, 20,
                                  56, 56, 17, 4,  49,  56, 71, 31, 10, 18, 3, 18, 2 };
    constexpr int blankWeight = 166;
    double sum = blankWeight * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int k = 0; k < 26; ++k)
        sum += weights[k] * metrics.horizontalAdvance(QLatin1Char(static_cast<char>('a' + k)));
    return sum / 1000.0;
}

FaceShape faceShape(const QString &family)
{
    constexpr int reference = 1000;
    QFont font(family);
    font.setPixelSize(reference);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    return { (metrics.ascent() + metrics.descent()) / reference, metrics.ascent() / reference,
             weightedAverageWidth(metrics) / reference };
}

bool startsWith(std::string_view face, std::string_view prefix)
{
    if (face.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(face[i]))
            != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

QString fromCp1252(const std::string &bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

// Maps the page's logical units onto the painter's device: 0.01 inch a unit, y upward.
class UnitMap
{
public:
    explicit UnitMap(const QPaintDevice &device)
        : m_x(device.logicalDpiX() / unitsPerInch)
        , m_y(device.logicalDpiY() / unitsPerInch)
    {
    }
    QPointF point(int x, int y) const { return { x * m_x, -y * m_y }; }
    double width(double units) const { return units * m_x; }

private:
    double m_x;
    double m_y;
};

} // namespace

QString pageFontFamily(std::string_view face)
{
    if (startsWith(face, "Tms Rmn") || startsWith(face, "Times New Roman"))
        return QStringLiteral("Liberation Serif");
    if (startsWith(face, "Courier"))
        return QStringLiteral("Liberation Mono");
    return QStringLiteral("Liberation Sans");
}

QFont reportFont()
{
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPointSizeF(10);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont pageFont(std::string_view face, int height, int width)
{
    const QString family = pageFontFamily(face);
    const FaceShape shape = faceShape(family);
    QFont font(family);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Sizes are physical: an em of so many hundredths of an inch is so many points anywhere.
    double emUnits = height > 0 ? height / shape.cellPerEm : -height;
    if (height == 0)
        emUnits = reportFont().pointSizeF() / pointsPerInch * unitsPerInch;
    font.setPointSizeF(emUnits / unitsPerInch * pointsPerInch);
    if (width > 0 && shape.averagePerEm > 0) {
        const double natural = emUnits * shape.averagePerEm;
        font.setStretch(
                std::clamp(static_cast<int>(std::lround(100.0 * width / natural)), 1, 4000));
    }
    return font;
}

void drawPage(QPainter &painter, const Page &page)
{
    painter.save();
    const UnitMap map(*painter.device());
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, map.width(penUnits)));
    painter.setPen(pen);
    painter.setBrush(Qt::white);

    QFont font = reportFont();
    painter.setFont(font);
    for (const PageOp &op : page) {
        switch (op.kind) {
        case PageOpKind::SelectFont:
            font = pageFont(op.text, op.height, op.width);
            painter.setFont(font);
            break;
        case PageOpKind::Rectangle:
            painter.drawRect(QRectF(map.point(op.x, op.y), map.point(op.x2, op.y2)).normalized());
            break;
        case PageOpKind::Line:
            painter.drawLine(map.point(op.x, op.y), map.point(op.x2, op.y2));
            break;
        case PageOpKind::Text: {
            // Placed by the top left corner of its cell: the baseline lies one ascent below.
            // No world transform scales the font, so its size is true on every device.
            const QFontMetricsF metrics(font, painter.device());
            const QPointF corner = map.point(op.x, op.y);
            painter.drawText(QPointF(corner.x(), corner.y() + metrics.ascent()),
                             fromCp1252(op.text));
            break;
        }
        }
    }
    painter.restore();
}

PdfSetup letterPdfSetup()
{
    const QString title = QString::fromLatin1(PrintJobTitle);
    return { QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                         QMarginsF(marginInches, marginInches, marginInches, marginInches),
                         QPageLayout::Inch),
             1200, QPagedPaintDevice::PdfVersion_1_4, title, title };
}

QByteArray pagePdf(const Page &page, const PdfSetup &setup)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(setup.resolution);
        writer.setPdfVersion(setup.version);
        writer.setTitle(setup.title);
        writer.setCreator(setup.creator);
        QPainter painter;
        if (!writer.setPageLayout(setup.layout) || !painter.begin(&writer))
            return {};
        drawPage(painter, page);
        if (!painter.end())
            return {};
    }
    return bytes;
}

QByteArray pagePdf(const Page &page)
{
    return pagePdf(page, letterPdfSetup());
}

SaveStatus writePagePdf(const char *path, const Page &page, std::string *reason)
{
    const QByteArray bytes = pagePdf(page);
    if (bytes.isEmpty()) {
        if (reason)
            *reason = "the page could not be made";
        return SaveStatus::WriteFailed;
    }
    return writeWholeFile(
            path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            reason);
}

QImage pageImage(const Page &page, int dpi)
{
    const QSizeF sheet = QPageSize(QPageSize::Letter).size(QPageSize::Inch);
    QImage image(static_cast<int>(std::lround(sheet.width() * dpi)),
                 static_cast<int>(std::lround(sheet.height() * dpi)), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(marginInches * dpi, marginInches * dpi);
    drawPage(painter, page);
    return image;
}
