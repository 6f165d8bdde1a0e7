/*
 * Draws a list of pages into one PDF held in memory, a US Letter sheet for each, and returns no
 * bytes if a step it checks fails. An empty list still gives one blank sheet, because beginning
 * the painter opens the first.
 */
#include "render/sheetpdf.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "render/pagerenderer.h"

QByteArray sheetsPdf(const std::vector<Page> &pages, SheetOrientation orientation)
{
    constexpr double margin = 0.25;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Tolvane"));
        writer.setCreator(QStringLiteral("Tolvane"));
        writer.setPageLayout(
                QPageLayout(QPageSize(QPageSize::Letter),
                            orientation == SheetOrientation::Landscape ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait,
                            QMarginsF(margin, margin, margin, margin), QPageLayout::Inch));
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        for (std::size_t k = 0; k < pages.size(); ++k) {
            // Three pages call newPage twice, for k = 1 and 2; calling it for k = 0 would leave a
            // blank sheet in front.
            if (k != 0 && !writer.newPage())
                return {};
            drawPage(painter, pages[k]);
        }
        if (!painter.end())
            return {};
    }
    return bytes;
}
