#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file.h"

class Asker;
struct FileListData;
struct TTransferBuffer4;

// The rules of the W-2 pay file list dialog, without a window: the pattern field, the file
// box, the directory box, the chosen box, the directory label and the pay file list being
// edited. The dialog shows this state and calls the handlers below for its buttons, double
// clicks and keys; every question goes through the Asker. The dialog browses the process's
// real current directory (it changes it, and leaves it where the user went).
//
// Names are the file system's bytes; every limit on them counts bytes.

// The messages of the dialog; a file that is not a pay file is refused with File's own
// MsgNotTolvane, "This is not a Tolvane file !".
inline constexpr const char *MsgCheckError = "Error checking file, retry ?";
inline constexpr const char *MsgCannotBeListed = "This file name can not be listed !";
inline constexpr const char *MsgListFull =
        "The list is full: a W-2 form sums at most 99 pay files.";

// The pattern the field shows when it is emptied.
inline constexpr const char *AllFilesPattern = "*.*";

// The most characters the pattern field takes.
inline constexpr int MaxPatternCharacters = 11;

// The most names a list holds: what a list file can hold.
inline constexpr int MaxListNames = 99;

// The longest name a list entry holds.
inline constexpr std::size_t MaxListedName = 80;

// The entry that leads to the parent directory.
inline constexpr const char *ParentEntry = "[..]";

// Orders two names as every box of the dialog sorts them: the ASCII letters folded to lower
// case, equal folded names by their bytes. True when a comes before b.
bool PayListLess(std::string_view a, std::string_view b);

// True when name matches pattern without regard to the case of ASCII letters: '*' stands for
// any run of characters, '?' for one character, everything else for itself. A pattern that
// ends in ".*" also matches the names without that extension, so "*.*" matches every name,
// those without a dot included.
bool MatchesPattern(std::string_view pattern, std::string_view name);

// The directory label's text for a full path: the path itself when it has at most 21 bytes,
// otherwise its first two bytes, "..." and its last 16 bytes (21 in all).
std::string DirectoryLabel(std::string_view path);

// True when a list file can hold name as one entry: not empty, at most 80 bytes, no white
// space (a list file separates its entries by white space).
bool CanBeListed(std::string_view name);

// A list box of the dialog: names kept sorted by PayListLess, and one selected entry or none.
// Its revision changes whenever its entries do, so a window showing the box redraws only the
// boxes that changed.
class PayListBox
{
public:
    int count() const { return static_cast<int>(m_entries.size()); }
    const std::vector<std::string> &entries() const { return m_entries; }
    const std::string &at(int index) const { return m_entries.at(static_cast<std::size_t>(index)); }

    // The selected entry's index, -1 when none is selected.
    int selection() const { return m_selection; }
    // Selects the entry at index; an index outside the box selects none.
    void select(int index);
    // The selected entry, empty when none is selected.
    std::string selectedText() const;

    // Changes whenever the entries change; a refill with the same names keeps it.
    unsigned long revision() const { return m_revision; }

    // Sorts name in and returns its index; the selected entry stays selected.
    int add(std::string name);
    // Makes names the box's entries, sorted once, and selects none.
    void assign(std::vector<std::string> names);
    // Removes the entry at index (nothing outside the box); removing the selected entry leaves
    // none selected.
    void remove(int index);
    void clear();

    // The index of the first entry that begins with prefix, letters compared without regard to
    // case; -1 when none does.
    int findPrefix(std::string_view prefix) const;

private:
    std::vector<std::string> m_entries;
    int m_selection = -1;
    unsigned long m_revision = 0;
};

class PayListModel
{
public:
    enum class Box { Files, Directories, Chosen };

    // buffer's CurrentDirectory receives the directory label; FLDBuffer is the list being edited
    // (the program passes &TFADDialogTransferBuffer and &FLDB). The boxes start empty: the
    // dialog calls UpdateFLDL(1) once it is set up.
    PayListModel(TTransferBuffer4 *buffer, FileListData *FLDBuffer, Asker &ask);

    // Refreshes the pattern, the boxes, the directory label and the list from the current
    // directory; with Initialization 1 the chosen box is first filled from the list (at most
    // its first 99 entries).
    void UpdateFLDL(int Initialization);
    // The pattern field's text was edited.
    void ComboChanged();
    // Enters the directory chosen in the directory box ("[..]": the parent). A change the
    // system refuses leaves everything as it was.
    void ChangeCurrentDirectory();
    // Adds the file chosen in the file box to the list when the list is not full, the file is
    // a pay file that a list file can hold and no listed name begins with its name. Only the
    // chosen box and the list change: the folder is not read again.
    void AddToFileList();
    // Removes the chosen box's selected entry from the list.
    void DeleteFromFileList();
    // Copies the chosen box into the list: at most 100 entries, an empty entry ending it.
    void UpdateFileListBuff();

    // Enter or a double click on a box: the file box adds, the chosen box deletes, the
    // directory box enters the directory.
    void activate(Box box);

    // The pattern field: setPattern takes the text as typed (cut to 11 characters) without
    // acting on it; the dialog calls ComboChanged after it. UpdateFLDL may change the text
    // ("*.*" for an empty field), so the dialog shows pattern() again after every call.
    void setPattern(std::string_view text);
    const std::string &pattern() const { return m_pattern; }
    const std::string &oldFilePattern() const { return OldFilePattern; }

    const PayListBox &box(Box which) const;
    const PayListBox &fileBox() const { return m_files; }
    const PayListBox &directoryBox() const { return m_directories; }
    const PayListBox &chosenBox() const { return m_chosen; }
    void select(Box which, int index);

    // The directory label's text, as held in the buffer's CurrentDirectory.
    std::string directoryLabel() const;

private:
    PayListBox &boxRef(Box which);
    void refresh(int Initialization, bool refillFiles);
    void readCurrentDirectory();

    TTransferBuffer4 *m_buffer;
    FileListData *ptFLDBuffer;
    Asker &m_ask;

    std::string m_pattern;
    // The pattern the file box was last filled with.
    std::string OldFilePattern;
    // The full path of the current directory as last known: a directory removed while the
    // dialog shows it has none, and the label keeps the last one.
    std::string m_currentPath;

    PayListBox m_files;
    PayListBox m_directories;
    PayListBox m_chosen;
};
