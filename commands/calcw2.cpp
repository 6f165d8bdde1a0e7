#include "commands/mdiclient.h"

#include <memory>
#include <string>

#include "core/calc/calc.h"
#include "core/calc/w2check.h"
#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "dialogs/paylistdialog.h"
#include "resources/dialogs.h"

void TTLVMDIClient::CmCalcW2()
{
    // Each calculation command checks the document kind: a pay document is left alone.
    const int entry = WhoHasFocus();
    if (entry == MaxDocuments || WP[entry].WindowType != W2DocumentKind || !CDWF)
        return;
    CDWF->TransferData(TDialog::TransferDirection::Get);
    // The dialog edits and the totals sum this document's own list; its edits stay with the
    // document whichever button closes the dialog.
    LoadFileList(entry);
    const int summed = GetFileList();
    StoreFileList(entry);
    // Cancelled in the list dialog, the ten boxes stay as they were: the totals of an
    // earlier calculation belong to no list the user chose now.
    if (!summed)
        return;
    WriteW2Totals();
    CDWF->TransferData(TDialog::TransferDirection::Set);
}

int TTLVMDIClient::GetFileList()
{
    // A new dialog for every run, destroyed once it has closed.
    auto dialog = std::make_unique<TFADDialog>(this, &TFADDialogTransferBuffer, &FLDB,
                                               *FindDialog(FileListDialogId), m_seam);
    ptTFADDialog = dialog.get();
    const int result = m_seam.runModal(*dialog);
    ptTFADDialog = nullptr;
    dialog.reset();
    if (result != QDialog::Accepted)
        return 0;
    // The W-2 totals read pay files only: a listed W-2 file is skipped without a word. What
    // the check of the total finds is told before the boxes are filled; No leaves them.
    W2Check check;
    CalcW2(m_seam, [&check](const std::string &name, int read) { check.note(name, read); });
    const std::string question = W2CheckQuestion(check.findings());
    if (!question.empty() && m_seam.messageBox(question, Buttons::YesNo) != Answer::Yes)
        return 0;
    return 1;
}
