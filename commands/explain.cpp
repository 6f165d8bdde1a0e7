#include "commands/mdiclient.h"

#include <algorithm>
#include <iterator>

#include "core/calc/calc.h"
#include "core/calc/explain.h"
#include "core/calc/update.h"
#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "dialogs/explaindlg.h"
#include "dialogs/maindlg.h"
#include "platform/tdialog.h"

void TTLVMDIClient::ExplainFigures(TMainDlg *worksheet)
{
    int entry = 0;
    while (entry < MaxDocuments && (!WP[entry].ptTMDIChild || WP[entry].ptTDialog != worksheet))
        ++entry;
    if (entry == MaxDocuments || WP[entry].WindowType != PayDocumentKind)
        return;

    // The inputs as they stand and the document's own prompt answers, computed as Pay
    // Calculation computes them with every prompt accepted as offered; nothing of the
    // document changes, nor PPM.
    double kept[PayVariableCount];
    std::copy(std::begin(V), std::end(V), kept);
    const double keptPPM = PPM;
    worksheet->TransferData(TDialog::TransferDirection::Get);
    LoadPayValues(entry);
    ReadWorksheetInputs(entry);
    CalcTrace trace;
    Calc(&trace);
    std::copy(std::begin(kept), std::end(kept), V);
    PPM = keptPPM;

    const QString note =
            worksheet->ResultsStale() ? QString::fromLatin1(ExplainStaleNote) : QString();
    TExplainDlg dialog(this, trace.text(), note, m_seam, printer());
    m_seam.runModal(dialog);
}
