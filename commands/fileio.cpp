#include "commands/mdiclien.h"

#include <cstring>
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
    if (auto *child = qobject_cast<TTLVMDIChild *>(window))
        child->setCaption(QFile::decodeName(path.c_str()));
    else
        window->setWindowTitle(QFile::decodeName(path.c_str()));
}

std::optional<std::string> DocumentPath(const QMdiSubWindow *window)
{
    const QVariant path = window->property(PathProperty);
    if (!path.isValid())
        return std::nullopt;
    return path.toByteArray().toStdString();
}

// The active document taken into its buffers for writing: a pay document's inputs are read
// into V[0]..V[13] beside its own results and prompted values, a W-2 document's own list
// into FLDB. Its entry, or MaxDocuments when no document is active.
int TakeDocumentForSaving(TTLVMDIClient &client)
{
    const int entry = client.WhoHasFocus();
    if (entry == MaxDocuments || !client.CDWF || !client.CWWF)
        return MaxDocuments;
    client.CDWF->TransferData(TDialog::TransferDirection::Get);
    if (WP[entry].WindowType == 2) {
        LoadFileList(entry);
    } else {
        LoadPayValues(entry);
        UpdateVariables(0);
        KeepStarredInputs(entry);
    }
    return entry;
}

// Writes the taken document to path (Option 1 or 2 of File); on success the window is named
// after it and shows no change. A W-2 document keeps the list file it now belongs to.
bool WriteDocument(TTLVMDIClient &client, int entry, int Option, const std::string &path)
{
    const int kind = WP[entry].WindowType;
    const bool saved = File(Option, path.c_str(), kind, client.seam()) == 1;
    if (kind == 2)
        StoreFileList(entry);
    if (!saved)
        return false;
    SetDocumentPath(client.CWWF, path);
    if (auto *child = qobject_cast<TTLVMDIChild *>(client.CWWF))
        child->markUnchanged();
    return true;
}

// The save dialog's branch of Save: on a chosen name the document is written there, asking
// before it replaces a file.
bool SaveUnderChosenName(TTLVMDIClient &client, int entry)
{
    const std::optional<std::string> chosen = client.seam().saveFileName(client.FileData);
    if (!chosen)
        return false;
    client.FileData.fileName = *chosen;
    return WriteDocument(client, entry, 2, *chosen);
}

} // namespace

void TTLVMDIClient::CmFileOpen()
{
    const std::optional<std::string> chosen = m_seam.openFileName(FileData);
    if (!chosen)
        return;
    FileData.fileName = *chosen;
    OpenDocument(*chosen);
}

bool TTLVMDIClient::OpenDocuments(const std::vector<std::string> &paths)
{
    for (const std::string &path : paths) {
        if (OpenDocument(path) == OpenResult::TooManyDocuments)
            return false;
    }
    return true;
}

TTLVMDIClient::OpenResult TTLVMDIClient::OpenDocument(const std::string &path)
{
    // The limit is met before the file is read, and then it is not read.
    const int entry = FreeDocumentEntry();
    if (entry == MaxDocuments) {
        m_seam.messageBox(TooManyDocumentsText, Buttons::Ok);
        return OpenResult::TooManyDocuments;
    }

    // A W-2 file without a list file gives its document an empty list of no file.
    std::memset(&FLDB, 0, sizeof FLDB);
    FLDBOrigin = ListFileOrigin {};
    const int kind = File(0, path.c_str(), 1, m_seam);
    if (kind == 1) {
        UpdateBuffer(2);
        auto *dialog = new TMainDlg(nullptr, &TMainDlgTransferBuffer, WorksheetDialogTemplate);
        auto *child = new TTLVMDIChild(*this, "NEW", dialog);
        RegisterDocument(entry, child, dialog, 1);
        // The document's own results and prompted values are the ones the file held.
        StorePayValues(entry);
        dialog->MarkResultsCurrent();
        NoteStarredInputs(entry);
        watch(child);
        CWWF = child;
        CDWF = dialog;
        SetDocumentPath(child, path);
        if (pTEdit) {
            pTEdit->setSelection(0, 10);
            pTEdit->setFocus();
        }
    } else if (kind == 2) {
        auto *dialog = new TW2Dlg(this, &TW2TransferBuffer, *FindDialog("DIALOG_7"));
        auto *child = new TTLVMDIChild(*this, "NEW", dialog);
        RegisterDocument(entry, child, dialog, 2);
        StoreFileList(entry);
        watch(child);
        CWWF = child;
        CDWF = dialog;
        SetDocumentPath(child, path);
    } else {
        return OpenResult::NotOpened;
    }
    if (auto *child = qobject_cast<TTLVMDIChild *>(CWWF))
        child->markUnchanged();
    emit documentsChanged();
    return OpenResult::Opened;
}

void TTLVMDIClient::CmSave()
{
    SaveActiveDocument();
}

bool TTLVMDIClient::OfferFreshResults()
{
    const int entry = WhoHasFocus();
    if (entry == MaxDocuments || WP[entry].WindowType != 1)
        return true;
    auto *worksheet = qobject_cast<TMainDlg *>(CDWF);
    if (!worksheet || !worksheet->ResultsStale())
        return true;
    switch (m_seam.messageBox(StaleResultsQuestion, Buttons::YesNoCancel)) {
    case Answer::Yes:
        CmCalcPay();
        return true;
    case Answer::No:
        return true;
    default:
        return false;
    }
}

bool TTLVMDIClient::SaveActiveDocument()
{
    if (!OfferFreshResults())
        return false;
    const int entry = TakeDocumentForSaving(*this);
    if (entry == MaxDocuments)
        return false;
    if (const std::optional<std::string> path = DocumentPath(CWWF))
        return WriteDocument(*this, entry, 1, *path);
    return SaveUnderChosenName(*this, entry);
}

void TTLVMDIClient::CmSaveAs()
{
    if (!OfferFreshResults())
        return;
    const int entry = TakeDocumentForSaving(*this);
    if (entry != MaxDocuments)
        SaveUnderChosenName(*this, entry);
}

bool TTLVMDIClient::QueryClose(TTLVMDIChild &child)
{
    if (!child.isChanged())
        return true;
    const std::string name = QFile::encodeName(child.caption()).toStdString();
    switch (m_seam.messageBox("Save changes to " + name + " ?", Buttons::YesNoCancel)) {
    case Answer::No:
        return true;
    case Answer::Yes:
        // Save works on the active document: the one asked about becomes it.
        setActiveSubWindow(&child);
        return SaveActiveDocument();
    default:
        return false;
    }
}

bool TTLVMDIClient::QueryCloseAll()
{
    for (QMdiSubWindow *window : subWindowList(QMdiArea::CreationOrder)) {
        auto *child = qobject_cast<TTLVMDIChild *>(window);
        if (child && !QueryClose(*child))
            return false;
    }
    return true;
}
