#include "core/files/file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/asker.h"
#include "core/files/reason.h"
#include "core/files/safepath.h"
#include "core/files/savefile.h"
#include "core/include/global.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Pay-file numbers are read as "%lf" reads them in the C locale, whatever the user's.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// Opens a file for reading, asking "Error opening file, retry ?" while it cannot be read:
// false when the user gives up.
bool openForReading(const char *path, std::string &bytes, Asker &ask)
{
    std::string reason;
    while (!ReadDocumentBytes(path, bytes, &reason)) {
        if (ask.messageBox(MsgOpenError, Buttons::OkCancel, path, reason) == Answer::Cancel)
            return false;
    }
    return true;
}

enum class Kind { Pay, W2, None };

Kind kindOf(const std::string &word)
{
    if (word == PayMagic)
        return Kind::Pay;
    if (word == W2Magic)
        return Kind::W2;
    return Kind::None;
}

// The 29 numbers behind the pay file's magic word. A number that cannot be read ends the
// reading and leaves it and every later entry as they were; one that "%lf" would read as
// infinite or NaN is stored as 0.
void readPayValues(const std::string &bytes, std::size_t position)
{
    const char *p = bytes.c_str() + position;
    for (double &v : V) {
        char *end = nullptr;
        const double value = strtod_l(p, &end, cLocale());
        if (end == p)
            return;
        v = std::isfinite(value) ? value : 0.0;
        p = end;
    }
}

// The record behind the W-2 file's magic word: one character, then each field's width in
// characters, blanks included. A field cut short by the end of the file takes the characters
// there are and keeps the rest of its old text; the fields behind it keep theirs.
void readW2Record(const std::string &bytes, std::size_t position)
{
    if (position >= bytes.size())
        return;
    ++position;
    for (const W2Field &field : W2Fields) {
        if (position >= bytes.size())
            return;
        const std::size_t n = std::min<std::size_t>(field.width, bytes.size() - position);
        std::memcpy(W2FieldText(TW2TransferBuffer, field), bytes.data() + position, n);
        position += n;
    }
}

int writeOrGiveUp(const char *path, const std::string &bytes, Asker &ask)
{
    std::string reason;
    while (writeWholeFile(path, bytes, &reason) != SaveStatus::Saved) {
        if (ask.messageBox(MsgSaveError, Buttons::OkCancel, path, reason) == Answer::Cancel)
            return NotWritten;
    }
    return FileWritten;
}

// True when something has the name path, a link of any kind included; a path too long for
// the system's own calls is looked at name by name, as a save writes it.
bool exists(const char *path)
{
    struct stat st;
    if (lstat(path, &st) == 0)
        return true;
    FolderAndName where;
    return errno == ENAMETOOLONG && WalkPath(path, where)
            && fstatat(where.folder.get(), where.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The list file beside a W-2 file, when there is one, into FLDB; a total summed from a list
// that lost names would be short without a word, so the loss is reported.
void readListFile(const std::string &listName, Asker &ask)
{
    std::string bytes;
    if (!ReadDocumentBytes(listName.c_str(), bytes))
        return;
    FLDBOrigin = ListFileIdentity(listName, bytes);
    if (!ReadListBytes(bytes, FLDB))
        ask.messageBox(BaseName(listName) + MsgListCut, Buttons::Ok, listName);
}

// Whether the list file of a W-2 save may be written: a file of its own (none yet, or the
// one its list came from) at once; another list only when the user says so; a document
// never, whatever the user would say.
bool mayWriteList(const std::string &listName, Asker &ask)
{
    // Nothing there, or nothing a list can be written to or read from (a folder, a FIFO, a
    // link that is not followed): the write itself says why, if it fails.
    std::string bytes;
    if (!ReadDocumentBytes(listName.c_str(), bytes))
        return true;
    const ListFileOrigin there = ListFileIdentity(listName, bytes);
    if (kindOf(FirstWord(bytes)) != Kind::None) {
        ask.messageBox(BaseName(listName) + MsgListIsDocument, Buttons::Ok, listName);
        return false;
    }
    if (there.known && there == FLDBOrigin)
        return true;
    return ask.messageBox(MsgFileExists, Buttons::OkCancel, listName) == Answer::Ok;
}

int writeW2Document(const char *FileName, Asker &ask)
{
    const std::string listName = ListFileName(FileName);
    // A W-2 file whose list file could never be saved is refused before either is written.
    if (BaseName(listName).size() > NAME_MAX) {
        const std::string reason = FailureReason(
                "the name of its list file would be longer than the 255 bytes a name may have", 0);
        while (ask.messageBox(MsgSaveError, Buttons::OkCancel, FileName, reason)
               != Answer::Cancel) { }
        return NotWritten;
    }
    if (!mayWriteList(listName, ask))
        return NotWritten;
    // The list first, then the document: a failure leaves the old W-2 file beside the old or
    // the new list, never a damaged file.
    const std::string listBytes = ListFileBytes(FLDB);
    if (!writeOrGiveUp(listName.c_str(), listBytes, ask))
        return NotWritten;
    FLDBOrigin = ListFileIdentity(listName, listBytes);
    return writeOrGiveUp(FileName, W2FileBytes(TW2TransferBuffer), ask);
}

// Reads a document: PayFileRead a pay file into V; W2FileRead a W-2 file, whose record and
// list are read only when readW2 is set (the W-2 totals leave a W-2 file unread); NothingRead
// nothing was read.
int readDocument(const char *FileName, bool readW2, Asker &ask)
{
    std::string bytes;
    if (!openForReading(FileName, bytes, ask))
        return NothingRead;
    std::size_t end = 0;
    switch (kindOf(FirstWord(bytes, &end))) {
    case Kind::Pay:
        readPayValues(bytes, end);
        return PayFileRead;
    case Kind::W2:
        if (readW2) {
            readW2Record(bytes, end);
            readListFile(ListFileName(FileName), ask);
        }
        return W2FileRead;
    case Kind::None:
        break;
    }
    ask.messageBox(MsgNotTolvane, Buttons::Ok, FileName);
    return NothingRead;
}

} // namespace

namespace {

bool readFailure(std::string *reason, const char *explanation, int error)
{
    if (reason)
        *reason = FailureReason(explanation, error);
    return false;
}

const char *openExplanation(int error)
{
    switch (error) {
    case ENOENT:
        return "the file does not exist";
    case ENOTDIR:
        return "its folder does not exist";
    case EACCES:
    case EPERM:
        return "the file is not readable";
    default:
        return "the file could not be opened";
    }
}

} // namespace

UniqueFd OpenDocument(const char *path, std::string *reason, struct stat *st)
{
    FolderAndName where;
    std::string why;
    if (!WalkPath(path, where, &why)) {
        if (reason)
            *reason = why;
        return UniqueFd();
    }
    // Looked at before it is opened, since opening a device or a FIFO can do things of its
    // own, and looked at again once open, in case another file took its name meanwhile.
    struct stat named;
    if (fstatat(where.folder.get(), where.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        readFailure(reason, openExplanation(errno), errno);
        return UniqueFd();
    }
    if (!S_ISREG(named.st_mode)) {
        readFailure(reason, S_ISDIR(named.st_mode) ? "it is a folder" : "it is not a regular file",
                    0);
        return UniqueFd();
    }
    UniqueFd fd(openat(where.folder.get(), where.name.c_str(),
                       O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) {
        readFailure(reason, openExplanation(errno), errno);
        return UniqueFd();
    }
    struct stat opened;
    if (fstat(fd.get(), &opened) != 0) {
        readFailure(reason, "the file could not be examined", errno);
        return UniqueFd();
    }
    if (!S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino) {
        readFailure(reason, "the file changed while it was opened", 0);
        return UniqueFd();
    }
    if (st)
        *st = opened;
    return fd;
}

bool ReadDocumentBytes(const char *path, std::string &bytes, std::string *reason)
{
    bytes.clear();
    struct stat st;
    UniqueFd file = OpenDocument(path, reason, &st);
    if (!file)
        return false;
    const int fd = file.get();
    // Read in one go when the size is known; a file that grows meanwhile is read on to its end.
    const std::size_t expected =
            std::min<std::size_t>(static_cast<std::size_t>(st.st_size), MaxDocumentBytes);
    bytes.resize(expected + 1);
    std::size_t have = 0;
    bool ok = true;
    while (have < MaxDocumentBytes) {
        if (have == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, MaxDocumentBytes));
        const ssize_t n = read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        have += static_cast<std::size_t>(n);
    }
    const int readError = errno;
    bytes.resize(ok ? have : 0);
    return ok || readFailure(reason, "the file could not be read", readError);
}

std::string FirstWord(const std::string &bytes, std::size_t *end)
{
    std::size_t i = 0;
    while (i < bytes.size() && isBlank(bytes[i]))
        ++i;
    std::size_t j = i;
    while (j < bytes.size() && !isBlank(bytes[j]))
        ++j;
    if (end)
        *end = j;
    return bytes.substr(i, j - i);
}

std::string ListFileName(const std::string &FileName)
{
    const std::size_t slash = FileName.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = FileName.rfind('.');
    if (dot == std::string::npos || dot < nameStart)
        return FileName + ".pfl";
    const std::string extension = FileName.substr(dot + 1);
    const bool isPfl = extension.size() == 3 && (extension[0] | 0x20) == 'p'
            && (extension[1] | 0x20) == 'f' && (extension[2] | 0x20) == 'l';
    if (isPfl)
        return FileName + ".pfl";
    return FileName.substr(0, dot + 1) + "pfl";
}

std::string PayValueText(double v)
{
    char buffer[400];
    const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    (void)ec;
    return std::string(buffer, end);
}

std::string PayFileBytes(const double (&values)[PayVariableCount])
{
    std::string bytes = std::string(PayMagic) + "  ";
    for (double v : values) {
        bytes += PayValueText(v);
        bytes += ' ';
    }
    return bytes;
}

std::string W2FileBytes(const TTransferBuffer3 &record)
{
    std::string bytes = std::string(W2Magic) + " ";
    for (const W2Field &field : W2Fields) {
        const char *text = W2FieldText(record, field);
        const std::size_t length = strnlen(text, static_cast<std::size_t>(field.width));
        const std::string filler(static_cast<std::size_t>(field.width) - length, ' ');
        if (!field.leftAligned)
            bytes += filler;
        bytes.append(text, length);
        if (field.leftAligned)
            bytes += filler;
    }
    return bytes;
}

std::string ListFileBytes(const FileListData &list)
{
    std::string bytes;
    for (int k = 0; k < 99 && list.FileList[k][0] != '\0'; ++k) {
        bytes.append(list.FileList[k], strnlen(list.FileList[k], 80));
        bytes += ' ';
    }
    return bytes;
}

bool ReadListBytes(const std::string &bytes, FileListData &list)
{
    int count = 0;
    bool kept = true;
    std::size_t i = 0;
    while (true) {
        while (i < bytes.size() && isBlank(bytes[i]))
            ++i;
        if (i >= bytes.size())
            break;
        std::size_t j = i;
        while (j < bytes.size() && !isBlank(bytes[j]))
            ++j;
        // An entry holds 80 characters: a longer word is skipped, never cut or overflowed. A
        // word holding a NUL ends at it, as the entry's text would.
        const std::size_t length = strnlen(bytes.data() + i, j - i);
        if (count == MaxListedFiles || j - i > 80 || length == 0) {
            kept = false;
        } else {
            std::memset(list.FileList[count], 0, sizeof list.FileList[count]);
            std::memcpy(list.FileList[count], bytes.data() + i, length);
            ++count;
        }
        i = j;
    }
    list.FileList[count][0] = '\0';
    return kept;
}

ListFileOrigin ListFileIdentity(const std::string &path, const std::string &bytes)
{
    FolderAndName where;
    struct stat st;
    if (!WalkPath(path.c_str(), where)
        || fstatat(where.folder.get(), where.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    // FNV-1a: any change of the bytes changes it, which is all this needs.
    unsigned long long hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return { true,
             static_cast<unsigned long long>(st.st_dev),
             static_cast<unsigned long long>(st.st_ino),
             static_cast<long long>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
             static_cast<unsigned long long>(st.st_size),
             hash };
}

std::string BaseName(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int File(int Option, const char *FileName, int FileType, Asker &ask)
{
    if (Option == FileOpen)
        return readDocument(FileName, true, ask);

    if ((Option != FileSave && Option != FileSaveAs)
        || (FileType != PayDocumentKind && FileType != W2DocumentKind))
        return NotWritten;
    if (Option == FileSaveAs && exists(FileName)
        && ask.messageBox(MsgFileExists, Buttons::OkCancel, FileName) == Answer::Cancel)
        return NotWritten;
    if (FileType == PayDocumentKind)
        return writeOrGiveUp(FileName, PayFileBytes(V), ask);
    return writeW2Document(FileName, ask);
}

int ReadPayFile(const char *FileName, Asker &ask)
{
    return readDocument(FileName, false, ask);
}
