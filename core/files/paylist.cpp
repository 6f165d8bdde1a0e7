#include "core/files/paylist.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/asker.h"
#include "core/include/slottext.h"
#include "core/include/typedef.h"

namespace {

// A list with all 100 entries in use has no empty entry behind it, so a loop over the array needs
// this bound as well as the test for an empty entry.
constexpr int ListEntries = 100;

// Folds by byte value, independent of the locale: 'Q' becomes 'q', while bytes from 0x80 up pass
// unchanged, so UTF-8 sequences stay intact. The unsigned result makes those bytes sort behind
// ASCII.
unsigned char fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length in bytes of the character that begins at name[i]: the byte and the UTF-8
// continuation bytes behind it.
std::size_t characterLength(std::string_view name, std::size_t i)
{
    // Starting one byte on makes the length at least 1 even at a stray continuation byte, so
    // globMatch moves forward with every call.
    std::size_t j = i + 1;
    while (j < name.size() && isContinuation(name[j]))
        ++j;
    return j - i;
}

// Matches greedily and backtracks only to the last '*', which suffices because an earlier '*'
// gains nothing by taking more once the part behind it has matched. With "*ab" and "aab", 'a'
// matches, 'b' fails against the second 'a', the star takes over the first 'a', and "ab" then
// matches the rest.
bool globMatch(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    // Where to resume after the last '*': the pattern behind it and the name it stood for.
    std::size_t starP = std::string_view::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        // The wildcards are tested before the literal comparison, so a '*' or '?' in the pattern
        // acts as a wildcard even where the name holds that same character.
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += characterLength(name, n);
        } else if (p < pattern.size() && fold(pattern[p]) == fold(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP;
            // The star grows by a whole character, so a '?' behind it does not start in the middle
            // of a UTF-8 sequence.
            starN += characterLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left in the pattern can stand for nothing, while anything else
    // left means no match.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text of the field cut to its character limit (a character: a byte and its UTF-8
// continuation bytes).
std::string cutToCharacters(std::string_view text, int characters)
{
    std::size_t i = 0;
    for (int k = 0; k < characters && i < text.size(); ++k)
        i += characterLength(text, i);
    return std::string(text.substr(0, i));
}

// What one reading of the current directory gives the boxes.
struct Listing
{
    std::vector<std::string> files;
    std::vector<std::string> directories;
};

// Reads the current directory once: its regular files that match pattern (none when pattern
// is null) and its subdirectories as directory box entries, symbolic links followed; names
// beginning with "." are left out. A directory that cannot be read lists nothing. Only a
// link, or an entry whose kind the file system does not tell, costs a stat.
Listing listCurrentDirectory(const std::string *pattern)
{
    Listing listing;
    DIR *dir = opendir(".");
    if (!dir)
        return listing;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        unsigned char type = entry->d_type;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st;
            if (fstatat(dirfd(dir), entry->d_name, &st, 0) != 0)
                continue;
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
        }
        if (type == DT_REG && pattern && MatchesPattern(*pattern, entry->d_name))
            listing.files.emplace_back(entry->d_name);
        else if (type == DT_DIR)
            listing.directories.push_back("[" + std::string(entry->d_name) + "]");
    }
    closedir(dir);
    return listing;
}

// Sorts names by PayListLess. A folder may hold a hundred thousand names: each is given a key
// of its first eight folded bytes, so that most comparisons are one of two integers; names
// whose keys are equal are compared whole.
void sortNames(std::vector<std::string> &names)
{
    struct Keyed
    {
        std::uint64_t key;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Big-endian, padded with zero bytes: a name ending within the key sorts before its
        // longer forms, as PayListLess has it (a file name holds no zero byte).
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < 8; ++i)
            key = key << 8 | (i < names[k].size() ? fold(names[k][i]) : 0u);
        keyed[k] = { key, static_cast<std::uint32_t>(k) };
    }
    std::sort(keyed.begin(), keyed.end(), [&names](const Keyed &a, const Keyed &b) {
        if (a.key != b.key)
            return a.key < b.key;
        return PayListLess(names[a.index], names[b.index]);
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const Keyed &k : keyed)
        sorted.push_back(std::move(names[k.index]));
    names = std::move(sorted);
}

} // namespace

bool PayListLess(std::string_view a, std::string_view b)
{
    // One pass: the first folded difference decides; the first difference of bytes is kept
    // for names that are equal when folded.
    const std::size_t n = std::min(a.size(), b.size());
    int tie = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const unsigned char fa = fold(a[i]);
        const unsigned char fb = fold(b[i]);
        if (fa != fb)
            return fa < fb;
        if (tie == 0)
            tie = static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return tie < 0;
}

bool MatchesPattern(std::string_view pattern, std::string_view name)
{
    // "*.*" fails here for "README", which has no dot; without its last two characters the pattern
    // is "*", which matches.
    if (globMatch(pattern, name))
        return true;
    // An extension of ".*" may be empty: "*.*" takes names without a dot as well.
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*"
            && globMatch(pattern.substr(0, pattern.size() - 2), name);
}

std::string DirectoryLabel(std::string_view path)
{
    if (path.size() <= 21)
        return std::string(path);
    // The parts add up to 2 + 3 + 16 = 21 bytes: "/home/user/documents/pay", 24 bytes long,
    // becomes "/h...er/documents/pay".
    return std::string(path.substr(0, 2)) + "..." + std::string(path.substr(path.size() - 16));
}

bool CanBeListed(std::string_view name)
{
    return !name.empty() && name.size() <= MaxListedName
            && std::none_of(name.begin(), name.end(), isWhiteSpace);
}

void PayListBox::select(int index)
{
    m_selection = index >= 0 && index < count() ? index : -1;
}

std::string PayListBox::selectedText() const
{
    return m_selection < 0 ? std::string() : at(m_selection);
}

int PayListBox::add(std::string name)
{
    const auto position = std::upper_bound(
            m_entries.begin(), m_entries.end(), name,
            [](const std::string &a, const std::string &b) { return PayListLess(a, b); });
    const int index = static_cast<int>(position - m_entries.begin());
    m_entries.insert(position, std::move(name));
    if (m_selection >= index)
        ++m_selection;
    ++m_revision;
    return index;
}

void PayListBox::assign(std::vector<std::string> names)
{
    sortNames(names);
    m_selection = -1;
    if (names == m_entries)
        return;
    m_entries = std::move(names);
    ++m_revision;
}

void PayListBox::remove(int index)
{
    if (index < 0 || index >= count())
        return;
    m_entries.erase(m_entries.begin() + index);
    ++m_revision;
    if (index == m_selection)
        m_selection = -1;
    else if (index < m_selection)
        --m_selection;
}

void PayListBox::clear()
{
    if (!m_entries.empty())
        ++m_revision;
    m_entries.clear();
    m_selection = -1;
}

int PayListBox::findPrefix(std::string_view prefix) const
{
    for (int k = 0; k < count(); ++k) {
        const std::string &entry = m_entries[static_cast<std::size_t>(k)];
        // The length test must come first, since std::equal reads as many characters from the
        // entry as the prefix has. An empty prefix matches the first entry.
        if (entry.size() >= prefix.size()
            && std::equal(prefix.begin(), prefix.end(), entry.begin(),
                          [](char a, char b) { return fold(a) == fold(b); }))
            return k;
    }
    return -1;
}

PayListModel::PayListModel(TTransferBuffer4 *buffer, FileListData *FLDBuffer, Asker &ask)
    : m_buffer(buffer)
    , ptFLDBuffer(FLDBuffer)
    , m_ask(ask)
{
}

void PayListModel::UpdateFLDL(int Initialization)
{
    refresh(Initialization, false);
}

void PayListModel::ComboChanged()
{
    UpdateFLDL(0);
}

void PayListModel::ChangeCurrentDirectory()
{
    if (m_directories.selection() < 0)
        return;
    const std::string entry = m_directories.selectedText();
    std::string target;
    // Hidden names are not listed, so "[..]" can only be the parent entry. For others the brackets
    // added by fillDirectoryBox come off: "[docs]" gives "docs".
    if (entry == ParentEntry)
        target = "..";
    else if (entry.size() > 2 && entry.front() == '[' && entry.back() == ']')
        target = entry.substr(1, entry.size() - 2);
    else
        return;
    // A change the system refuses (the directory vanished, no permission) leaves the current
    // directory as it was; the boxes are shown afresh all the same, so a vanished entry goes.
    const int changed [[maybe_unused]] = chdir(target.c_str());
    // The pattern is usually unchanged here, so the file box must be told to refill for the new
    // directory.
    refresh(0, true);
}

void PayListModel::AddToFileList()
{
    if (m_files.selection() < 0)
        return;
    // A list file holds 99 names: a 100th would be dropped from the totals without a word.
    if (m_chosen.count() >= MaxListNames) {
        m_ask.messageBox(MsgListFull, Buttons::Ok);
        return;
    }
    const std::string name = m_files.selectedText();
    // A list file separates its entries by white space and holds 80 bytes an entry: a name it
    // cannot hold would come back as other names.
    if (!CanBeListed(name)) {
        m_ask.messageBox(MsgCannotBeListed, Buttons::Ok, name);
        return;
    }
    std::string bytes;
    std::string reason;
    while (!ReadDocumentBytes(name.c_str(), bytes, &reason)) {
        if (m_ask.messageBox(MsgCheckError, Buttons::OkCancel, name, reason) == Answer::Cancel)
            return;
    }
    if (FirstWord(bytes) != PayMagic) {
        m_ask.messageBox(MsgNotTolvane, Buttons::Ok, name);
        return;
    }
    if (m_chosen.findPrefix(name) < 0)
        m_chosen.add(name);
    UpdateFileListBuff();
}

void PayListModel::DeleteFromFileList()
{
    if (m_chosen.selection() < 0)
        return;
    m_chosen.remove(m_chosen.selection());
    UpdateFileListBuff();
}

void PayListModel::UpdateFileListBuff()
{
    const int count = m_chosen.count();
    for (int k = 0; k < count && k < ListEntries; ++k) {
        const std::string &name = m_chosen.at(k);
        char *entry = ptFLDBuffer->FileList[k];
        // Clearing the whole entry first ends a shorter name with zeros and removes the old text.
        // The size comes from the array element because entry is only a pointer.
        std::memset(entry, 0, sizeof ptFLDBuffer->FileList[k]);
        std::memcpy(entry, name.data(), std::min(name.size(), MaxListedName));
    }
    if (count < ListEntries)
        ptFLDBuffer->FileList[count][0] = '\0';
}

void PayListModel::activate(Box box)
{
    switch (box) {
    case Box::Files:
        AddToFileList();
        break;
    case Box::Directories:
        ChangeCurrentDirectory();
        break;
    case Box::Chosen:
        DeleteFromFileList();
        break;
    }
}

void PayListModel::setPattern(std::string_view text)
{
    m_pattern = cutToCharacters(text, MaxPatternCharacters);
}

const PayListBox &PayListModel::box(Box which) const
{
    switch (which) {
    case Box::Files:
        return m_files;
    case Box::Directories:
        return m_directories;
    case Box::Chosen:
        break;
    }
    return m_chosen;
}

PayListBox &PayListModel::boxRef(Box which)
{
    // The cast is sound because this member is not const, so the boxes it reaches are not const
    // either.
    return const_cast<PayListBox &>(static_cast<const PayListModel *>(this)->box(which));
}

void PayListModel::select(Box which, int index)
{
    boxRef(which).select(index);
}

std::string PayListModel::directoryLabel() const
{
    return SlotText(m_buffer->CurrentDirectory);
}

void PayListModel::refresh(int Initialization, bool refillFiles)
{
    if (m_pattern.empty()) {
        m_pattern = AllFilesPattern;
        OldFilePattern.clear();
    }
    if (Initialization == 1 && ptFLDBuffer->FileList[0][0] != '\0') {
        std::vector<std::string> names = m_chosen.entries();
        for (int k = 0; k < MaxListNames && ptFLDBuffer->FileList[k][0] != '\0'; ++k)
            names.emplace_back(ptFLDBuffer->FileList[k],
                               strnlen(ptFLDBuffer->FileList[k], MaxListedName));
        m_chosen.assign(std::move(names));
    }
    const bool patternChanged = m_pattern != OldFilePattern;
    const bool fillFiles = patternChanged || refillFiles;
    readCurrentDirectory();
    // One reading of the folder fills both boxes, each sorted once.
    Listing listing = listCurrentDirectory(fillFiles ? &m_pattern : nullptr);
    if (fillFiles)
        m_files.assign(std::move(listing.files));
    if (m_currentPath != "/")
        listing.directories.emplace_back(ParentEntry);
    m_directories.assign(std::move(listing.directories));
    UpdateFileListBuff();
    if (patternChanged)
        OldFilePattern = m_pattern;
}

void PayListModel::readCurrentDirectory()
{
    // A directory removed while it is shown has no path: the label keeps the last one.
    if (char *path = getcwd(nullptr, 0)) {
        m_currentPath = path;
        // Given a null buffer, getcwd allocates the path with malloc, so it is released with free.
        std::free(path);
    }
    const std::string label = DirectoryLabel(m_currentPath);
    std::memset(m_buffer->CurrentDirectory, 0, sizeof m_buffer->CurrentDirectory);
    // Copying at most one byte less than the cleared buffer keeps a zero at its end.
    std::memcpy(m_buffer->CurrentDirectory, label.data(),
                std::min(label.size(), sizeof m_buffer->CurrentDirectory - 1));
}
