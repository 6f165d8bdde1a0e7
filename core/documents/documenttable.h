#pragma once

#include "core/include/names.h"

// The open-document table. Windows and dialogs are opaque handles here: the table refers to
// them and never owns them.

struct WindowPointers
{
    void *ptTMDIChild; // null: the entry is free
    void *ptTDialog;
    short WindowType; // a DocumentKind; meaningless in a free entry
};

struct FileListData;

constexpr int MaxDocuments = 10;

extern WindowPointers WP[MaxDocuments];

// Whether any pay document / any W-2 document is open (flags, not counts).
extern short FO_PAY;
extern short FO_W2;

// The limit's notice, shown when all ten entries are in use.
inline constexpr const char *TooManyDocumentsText = "You can only open 10 files a one time !";

// The free entry with the lowest index, or MaxDocuments when every entry is in use.
int FreeDocumentEntry();

// Records a created document of kind (PayDocumentKind, W2DocumentKind) in entry: its window
// and dialog, its kind, and, for the first document of its kind, its flag and its commands in
// the enabling table. A pay document starts with pay values of its own, all 0.0, and no
// starred inputs.
void RegisterDocument(int entry, void *child, void *dialog, int kind);

// Frees the first entry that holds dialog (its kind stays) and recomputes both flags and
// the commands they govern. A dialog without an entry clears nothing.
void ReleaseDocument(const void *dialog);

// The entry of the window child, or MaxDocuments when none holds it; dialog receives the
// entry's dialog (null for none).
int FindDocument(const void *child, void **dialog);

// Each pay document keeps its own results and prompted values, V[StateTax] to the end of V.
// A command that works on a pay document loads them into V before it starts and stores them
// back when it has changed V; Open of a pay file stores what the file held.
constexpr int FirstOwnPayValue = StateTax;
constexpr int OwnPayValueCount = PayVariableCount - StateTax;

void LoadPayValues(int entry);
void StorePayValues(int entry);
// The entry's own copy of V[FirstOwnPayValue + i].
double OwnPayValue(int entry, int i);

// Each W-2 document keeps its own pay file list and the list file it belongs to (FLDB and
// FLDBOrigin while a command works on it), as a pay document keeps its values: a new W-2
// document starts with an empty list of no file. A command that works on a W-2 document's
// list loads it before it starts and stores it back when it may have changed it; Open of a
// W-2 file stores what the file's list file held.
void LoadFileList(int entry);
void StoreFileList(int entry);
// The entry's own list.
const FileListData &OwnFileList(int entry);

// Each pay document keeps the values its starred input texts stand for (a value too large
// for its slot), so that a text left as shown keeps its value: Open stores those ShowPayFile
// noted, and a command reads the document's inputs by ReadWorksheetInputs(entry). A
// document starts with none.
struct StarredInputs;
void StoreStarredInputs(int entry, const StarredInputs &starred);
void ReadWorksheetInputs(int entry);

// Puts the table, the flags and the kept pay values and lists back to their state at start.
void ResetDocuments();
