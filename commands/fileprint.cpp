#include "commands/mdiclient.h"

#include "core/calc/update.h"
#include "core/documents/documenttable.h"
#include "platform/tdialog.h"
#include "print/printjob.h"

void TTLVMDIClient::CmFilePrint()
{
    if (!OfferFreshResults())
        return;
    const int entry = WhoHasFocus();
    if (entry == MaxDocuments || !CDWF)
        return;
    CDWF->TransferData(TDialog::TransferDirection::Get);
    const int type = WP[entry].WindowType;
    if (type == PayDocumentKind) {
        // The report shows this document's own results with the inputs as they stand now;
        // nothing is computed again.
        LoadPayValues(entry);
        ReadWorksheetInputs(entry);
    }
    QPrinter *const device = printer();
    if (!device)
        return;
    PrintJob job(PrintJobTitle, type);
    job.Print(*device, m_seam);
}
