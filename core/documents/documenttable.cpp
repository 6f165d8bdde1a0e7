/*
 * Tracks the open documents in WP and, in parallel arrays under the same index, the data each one
 * keeps for itself. Registering and releasing also maintain the FO_ flags and the menu rows that
 * hang on them. The working copies V, FLDB and FLDBOrigin are shared by all documents, so a
 * command has to load an entry before it works on them and store to the same entry before another
 * one is loaded.
 */
#include "core/documents/documenttable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/calc/update.h"
#include "core/documents/commandenabling.h"
#include "core/include/global.h"

WindowPointers WP[MaxDocuments];
short FO_PAY;
short FO_W2;

namespace {

double ownPayValues[MaxDocuments][OwnPayValueCount];
FileListData ownFileLists[MaxDocuments];
ListFileOrigin ownListOrigins[MaxDocuments];
StarredInputs ownStarredInputs[MaxDocuments];

// Also rejects MaxDocuments, the result FreeDocumentEntry and FindDocument give for "none", so it
// can be passed on without touching an array.
bool validEntry(int entry)
{
    return entry >= 0 && entry < MaxDocuments;
}

} // namespace

int FreeDocumentEntry()
{
    for (int i = 0; i < MaxDocuments; ++i) {
        if (!WP[i].ptTMDIChild)
            return i;
    }
    return MaxDocuments;
}

void RegisterDocument(int entry, void *child, void *dialog, int kind)
{
    if (!validEntry(entry))
        return;
    WP[entry].ptTDialog = dialog;
    WP[entry].ptTMDIChild = child;
    WP[entry].WindowType = static_cast<short>(kind);
    // Entries are reused and ReleaseDocument leaves pay values and starred inputs in place, so the
    // previous document's data has to be cleared here.
    if (kind == PayDocumentKind)
        std::memset(ownPayValues[entry], 0, sizeof ownPayValues[entry]);
    if (kind == W2DocumentKind) {
        std::memset(&ownFileLists[entry], 0, sizeof ownFileLists[entry]);
        ownListOrigins[entry] = ListFileOrigin {};
    }
    std::memset(&ownStarredInputs[entry], 0, sizeof ownStarredInputs[entry]);

    short &flag = kind == PayDocumentKind ? FO_PAY : FO_W2;
    // Zero means this is the first open document of its kind; for later ones the rows are already
    // on.
    if (flag == 0) {
        flag = 1;
        SetMenuArray(CmdSave, 1);
        SetMenuArray(CmdSaveAs, 1);
        SetMenuArray(CmdFilePrint, 1);
        SetMenuArray(kind == PayDocumentKind ? CmdCalcPay : CmdCalcW2, 1);
    }
}

void ReleaseDocument(const void *dialog)
{
    for (WindowPointers &entry : WP) {
        // Free entries hold a null dialog, so without the null test a null argument would match
        // one of them.
        if (dialog && entry.ptTDialog == dialog) {
            entry.ptTMDIChild = nullptr;
            entry.ptTDialog = nullptr;
            // A closed W-2 document's list goes with it.
            const auto index = &entry - WP;
            std::memset(&ownFileLists[index], 0, sizeof ownFileLists[index]);
            ownListOrigins[index] = ListFileOrigin {};
            break;
        }
    }

    // Recomputed from the remaining entries because the flags are no counts: with two pay
    // documents open, closing one must leave FO_PAY at 1.
    FO_PAY = 0;
    FO_W2 = 0;
    for (const WindowPointers &entry : WP) {
        if (entry.ptTDialog) {
            if (entry.WindowType == PayDocumentKind)
                FO_PAY = 1;
            if (entry.WindowType == W2DocumentKind)
                FO_W2 = 1;
        }
        if (FO_PAY && FO_W2)
            break;
    }
    if (!FO_PAY)
        SetMenuArray(CmdCalcPay, 0);
    if (!FO_W2)
        SetMenuArray(CmdCalcW2, 0);
    // Both kinds share Save, Save As and Print, so these go off when neither kind is left.
    if (!FO_PAY && !FO_W2) {
        SetMenuArray(CmdSave, 0);
        SetMenuArray(CmdSaveAs, 0);
        SetMenuArray(CmdFilePrint, 0);
    }
}

int FindDocument(const void *child, void **dialog)
{
    *dialog = nullptr;
    if (!child)
        return MaxDocuments;
    for (int i = 0; i < MaxDocuments; ++i) {
        if (WP[i].ptTMDIChild == child) {
            *dialog = WP[i].ptTDialog;
            return i;
        }
    }
    return MaxDocuments;
}

void LoadPayValues(int entry)
{
    if (validEntry(entry))
        std::memcpy(&V[FirstOwnPayValue], ownPayValues[entry], sizeof ownPayValues[entry]);
}

void StorePayValues(int entry)
{
    if (validEntry(entry))
        std::memcpy(ownPayValues[entry], &V[FirstOwnPayValue], sizeof ownPayValues[entry]);
}

double OwnPayValue(int entry, int i)
{
    if (!validEntry(entry) || i < 0 || i >= OwnPayValueCount)
        return 0.0;
    return ownPayValues[entry][i];
}

void LoadFileList(int entry)
{
    if (!validEntry(entry))
        return;
    FLDB = ownFileLists[entry];
    FLDBOrigin = ownListOrigins[entry];
}

void StoreFileList(int entry)
{
    if (!validEntry(entry))
        return;
    ownFileLists[entry] = FLDB;
    ownListOrigins[entry] = FLDBOrigin;
}

const FileListData &OwnFileList(int entry)
{
    // Static, so that the reference returned for an invalid entry outlives the call.
    static const FileListData none {};
    return validEntry(entry) ? ownFileLists[entry] : none;
}

void StoreStarredInputs(int entry, const StarredInputs &starred)
{
    if (validEntry(entry))
        ownStarredInputs[entry] = starred;
}

void ReadWorksheetInputs(int entry)
{
    if (validEntry(entry))
        ReadWorksheetInputs(ownStarredInputs[entry]);
}

void ResetDocuments()
{
    std::memset(WP, 0, sizeof WP);
    std::memset(ownPayValues, 0, sizeof ownPayValues);
    std::memset(ownFileLists, 0, sizeof ownFileLists);
    std::fill(std::begin(ownListOrigins), std::end(ownListOrigins), ListFileOrigin {});
    std::memset(ownStarredInputs, 0, sizeof ownStarredInputs);
    FO_PAY = 0;
    FO_W2 = 0;
    ResetMenuArray();
}
