#pragma once

#include <cstddef>
#include <string>

#include "core/files/safepath.h"
#include "core/include/names.h"

class Asker;

// The one reader and writer of pay files, W-2 files and list files.
//
// Option FileOpen reads FileName (FileType is not looked at): PayFileRead a pay file was read
// into V, W2FileRead a W-2 file into TW2TransferBuffer (and its list file, when there is one,
// into FLDB, its identity into FLDBOrigin; a list file holding names the list cannot keep is
// reported), NothingRead nothing was read. Option FileSave writes it, FileSaveAs writes it but
// first asks before replacing an existing file: FileType PayDocumentKind a pay file from V,
// W2DocumentKind a W-2 file from TW2TransferBuffer with its list file from FLDB; FileWritten
// or NotWritten. An existing list file that is not FLDBOrigin's is replaced only when the user says
// so, and one that is a Tolvane document never; once written, FLDBOrigin names it. Every
// question goes through ask.
int File(int Option, const char *FileName, int FileType, Asker &ask);

// Reads FileName as the W-2 totals do: PayFileRead a pay file was read into V; W2FileSkipped
// it is a W-2 file, left unread, nothing changed; NothingRead nothing was read (the user gave
// up after an open error, or the file is not a Tolvane file; the message was shown).
int ReadPayFile(const char *FileName, Asker &ask);

// The list file that belongs beside the W-2 file FileName: the extension of its last path
// component replaced by "pfl"; a name without an extension, or whose extension already is
// "pfl" in any case, gets ".pfl" added, so a list never takes its own document's name.
std::string ListFileName(const std::string &FileName);

// A pay value as a pay file holds it: "%lf" in the C locale, six decimals.
std::string PayValueText(double v);

// The bytes of a pay file for V, of a W-2 file for the record and of a list file for FLDB.
std::string PayFileBytes(const double (&values)[PayVariableCount]);
struct TTransferBuffer3;
struct FileListData;
std::string W2FileBytes(const TTransferBuffer3 &record);
std::string ListFileBytes(const FileListData &list);

// Reads the words of a list file's bytes into list, as reading a W-2 file does: at most 99,
// a word longer than an entry holds skipped, the list ending after the last word read.
// False when a word was left out: a 100th word, or one that no entry can hold.
bool ReadListBytes(const std::string &bytes, FileListData &list);

// Reads the whole of a regular file (symbolic links followed) into bytes, without waiting on
// a pipe or a device: false when it cannot be opened or is no regular file, with why in
// reason (when given). At most MaxDocumentBytes are read; a longer file reads as if it
// ended there.
bool ReadDocumentBytes(const char *path, std::string &bytes, std::string *reason = nullptr);
inline constexpr std::size_t MaxDocumentBytes = 16u << 20;

// The magic words a pay file and a W-2 file begin with: a pay file's is followed by two
// blanks, a W-2 file's by one.
inline constexpr const char *PayMagic = "tolvane";
inline constexpr const char *W2Magic = "tolvanew2";
// Opens a regular file for reading as ReadDocumentBytes does, for a reader that takes it a
// piece at a time: none (why in reason, when given) when it cannot be opened or is no
// regular file. st, when given, receives what the open file is.
struct stat;
UniqueFd OpenDocument(const char *path, std::string *reason = nullptr, struct stat *st = nullptr);

// The first word of a file's bytes, as a magic word is read: white space skipped, then the
// characters up to the next white space; `end` is set to the position behind it.
std::string FirstWord(const std::string &bytes, std::size_t *end = nullptr);

// The messages File asks or shows.
inline constexpr const char *MsgFileExists = "File already exist, overwrite ?";
inline constexpr const char *MsgSaveError = "Error saving file, retry ?";
inline constexpr const char *MsgOpenError = "Error opening file, retry ?";
inline constexpr const char *MsgNotTolvane = "This is not a Tolvane file !";

// The notices about a W-2 document's list file; each begins with the list file's name.
inline constexpr const char *MsgListCut =
        " holds names that a list cannot keep; only the first 99 were read.";
inline constexpr const char *MsgListIsDocument = " is a Tolvane document; the list was not saved.";

// What the list file at path is now, for FLDBOrigin, given the bytes it holds (just read or
// written); not known when there is none.
struct ListFileOrigin;
ListFileOrigin ListFileIdentity(const std::string &path, const std::string &bytes);

// The file name of path: its last component.
std::string BaseName(const std::string &path);
