#include "commands/mdiclien.h"

#include <optional>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QVariant>

#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "core/shell/mdichild.h"
#include "dialogs/maindlg.h"
#include "dialogs/w2dlg.h"
#include "resources/dialogs.h"
#include "shell/mdichild.h"

namespace {

// A document window keeps its file's path as the file system's bytes beside its caption,
// so that Save writes to exactly the file it names, whatever characters the caption
// can show. A window without one is "NEW".
constexpr const char *PathProperty = "tolvaneDocumentPath";

void SetDocumentPath(QMdiSubWindow *window, const std::string &path)
{
    window->setProperty(PathProperty, QByteArray::fromStdString(path));
    window->setWindowTitle(QFile::decodeName(path.c_str()));
}

std::optional<std::string> DocumentPath(const QMdiSubWindow *window)
{
    const QVariant path = window->property(PathProperty);
    if (!path.isValid())
        return std::nullopt;
    return path.toByteArray().toStdString();
}

// Takes the active document into its buffer for writing: a pay document's inputs are read
// into V[0]..V[13] beside its own results and prompted values. The document's kind, or 0
// when no document is active.
int TakeDocumentForSaving(TTLVMDIClient &client)
{
    const int entry = client.WhoHasFocus();
    if (entry == MaxDocuments || !client.CDWF || !client.CWWF)
        return 0;
    client.CDWF->TransferData(TDialog::TransferDirection::Get);
    if (WP[entry].WindowType == 2)
        return 2;
    LoadPayValues(entry);
    UpdateVariables(0);
    KeepStarredInputs(entry);
    return 1;
}

// The save dialog's branch of Save: on a chosen name the document is written there, asking
// before it replaces a file, and on success the window is named after it.
void SaveUnderChosenName(TTLVMDIClient &client, int kind)
{
    const std::optional<std::string> chosen = client.seam().saveFileName(client.FileData);
    if (!chosen)
        return;
    client.FileData.fileName = *chosen;
    if (File(2, chosen->c_str(), kind, client.seam()) == 1)
        SetDocumentPath(client.CWWF, *chosen);
}

} // namespace

void TTLVMDIClient::CmFileOpen()
{
    const std::optional<std::string> chosen = m_seam.openFileName(FileData);
    if (!chosen)
        return;
    FileData.fileName = *chosen;

    // The limit is met only once a file was chosen, and then the file is not read.
    const int entry = FreeDocumentEntry();
    if (entry == MaxDocuments) {
        m_seam.messageBox(TooManyDocumentsText, Buttons::Ok);
        return;
    }

    const int kind = File(0, chosen->c_str(), 1, m_seam);
    if (kind == 1) {
        UpdateBuffer(2);
        auto *dialog = new TMainDlg(nullptr, &TMainDlgTransferBuffer, WorksheetDialogTemplate);
        auto *child = new TTLVMDIChild(*this, "NEW", dialog);
        RegisterDocument(entry, child, dialog, 1);
        // The document's own results and prompted values are the ones the file held.
        StorePayValues(entry);
        NoteStarredInputs(entry);
        watch(child);
        CWWF = child;
        CDWF = dialog;
        SetDocumentPath(child, *chosen);
        if (pTEdit) {
            pTEdit->setSelection(0, 10);
            pTEdit->setFocus();
        }
    } else if (kind == 2) {
        auto *dialog = new TW2Dlg(this, &TW2TransferBuffer, *FindDialog("DIALOG_7"));
        auto *child = new TTLVMDIChild(*this, "NEW", dialog);
        RegisterDocument(entry, child, dialog, 2);
        watch(child);
        CWWF = child;
        CDWF = dialog;
        SetDocumentPath(child, *chosen);
    } else {
        return;
    }
    emit documentsChanged();
}

void TTLVMDIClient::CmSave()
{
    const int kind = TakeDocumentForSaving(*this);
    if (kind == 0)
        return;
    if (const std::optional<std::string> path = DocumentPath(CWWF))
        File(1, path->c_str(), kind, m_seam);
    else
        SaveUnderChosenName(*this, kind);
}

void TTLVMDIClient::CmSaveAs()
{
    const int kind = TakeDocumentForSaving(*this);
    if (kind != 0)
        SaveUnderChosenName(*this, kind);
}
