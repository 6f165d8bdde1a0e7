/*
 * Recomputes the active pay worksheet: its fields are read into the shared values, the calculation
 * asks for prompted amounts through the client's seam, and the results go back to the dialog.
 */
#include "commands/mdiclien.h"

#include <string>

#include "core/calc/paycalc.h"
#include "core/calc/update.h"
#include "core/include/global.h"
#include "core/shell/mdichild.h"
#include "dialogs/maindlg.h"
#include "platform/tdialog.h"


void TTLVMDIClient::CmCalcPay()
{
    // A W-2 document has no paycheck to compute.
    const int entry = WhoHasFocus();
    if (entry == MaxDocuments || WP[entry].WindowType != 1 || !CDWF)
        return;

    CDWF->TransferData(TDialog::TransferDirection::Get);
    LoadPayValues(entry);
    UpdateVariables(0);
    KeepStarredInputs(entry);

    PayCalculation([this](const PayPrompt &prompt, const std::string &initialText) {
        return m_seam.prompt(
                PromptRequest { prompt.title, prompt.prompt, initialText, PromptChars });
    });
    CDWF->TransferData(TDialog::TransferDirection::Set);
    // V is shared between documents, so the results are kept under this entry for a later save or
    // print.
    StorePayValues(entry);
    if (auto *worksheet = qobject_cast<TMainDlg *>(CDWF))
        worksheet->MarkResultsCurrent();
}
