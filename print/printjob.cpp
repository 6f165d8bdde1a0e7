/*
 * Carries a print command from the user's confirmation to a printed page or an error box. Print
 * asks its questions through the seam, has the printout build the page and passes that to
 * PrintOnePage, which chooses the route by the printer's output format: PDF bytes made in memory
 * and then written, or a painter on the device. Failure comes back as false.
 */
#include "print/printjob.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "core/files/savefile.h"
#include "core/include/global.h"
#include "dialogs/comment.h"
#include "platform/userseam.h"
#include "render/pagerenderer.h"
#include "resources/dialogs.h"

namespace {

bool printPdf(QPrinter &printer, const Page &page, std::string *detail)
{
    const QByteArray path = QFile::encodeName(printer.outputFileName());
    if (path.isEmpty())
        return false;
    // A printer with no creator set lends its document name to both the title and the creator.
    const QByteArray bytes = pagePdf(
            page,
            { printer.pageLayout(), printer.resolution(), printer.pdfVersion(), printer.docName(),
              printer.creator().isEmpty() ? printer.docName() : printer.creator() });
    if (bytes.isEmpty())
        return false;
    std::string reason;
    if (writeWholeFile(path.constData(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       &reason)
        == SaveStatus::Saved)
        return true;
    // Detail is filled for a failed write alone; with no path or no bytes it stays as the caller
    // passed it.
    if (detail)
        *detail = path.toStdString() + ": " + reason;
    return false;
}

} // namespace

std::unique_ptr<QPrinter> NewPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    }
    return printer;
}

bool PrintOnePage(QPrinter &printer, const Page &page, std::string *detail)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printPdf(printer, page, detail);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    drawPage(painter, page);
    return painter.end();
}

PrintJob::PrintJob(std::string title, int type)
    : Title(std::move(title))
    , Printout(type)
    , TLVComment(std::make_unique<TTLVComDialog>(nullptr, &TCommentTransferBuffer,
                                                 *FindDialog(CommentDialogName)))
{
}

// Defined here, where the dialog's type is complete: the header just declares it, and unique_ptr
// cannot delete an incomplete type.
PrintJob::~PrintJob() = default;

void PrintJob::Print(QPrinter &printer, UserSeam &seam)
{
    // Must come before the drawing, since printPdf takes the PDF's title from this name.
    printer.setDocName(QString::fromStdString(Title));
    if (!seam.printDialog(printer))
        return;
    // The comment is asked once the print is confirmed; its result is not looked at.
    if (Printout.FileType == PayDocumentKind)
        seam.runModal(*TLVComment);
    std::string detail;
    if (!PrintOnePage(printer, Printout.PrintPage(TodaysDate()), &detail))
        seam.stopBox(PrintErrorCaption, NotPrintedText(Title), detail);
}
