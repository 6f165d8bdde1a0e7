/*
 * Protects a save that overwrites a file in place. Before the new bytes go down, SaveBackup copies
 * the old ones, behind a text header, into a file of the user's state folder; the saver then calls
 * putBack or remove on that same object. A backup that remains and is not locked marks an
 * interrupted save. PutBackInterruptedSave looks for the one of a given file,
 * PutBackAllInterruptedSaves walks the whole folder, and both leave it to restore to decide by
 * birth time, size and hash whether the old bytes go back.
 */
#include "core/files/backup.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <unistd.h>

#include "core/files/reason.h"

namespace {

// First line of each backup. If it or the field order changes, readHeader refuses the backups
// already on disk.
constexpr const char *Magic = "tolvane backup";
constexpr std::size_t Chunk = 1 << 16;

// Returns false in every case, so a caller can fill reason and fail in one statement. An error of
// 0 is passed where no system call failed.
bool failed(std::string *reason, const std::string &explanation, int error)
{
    if (reason)
        *reason = FailureReason(explanation.c_str(), error);
    return false;
}

// pwrite may take fewer bytes than asked, hence the loop. The offset is explicit, so the
// descriptor's own position plays no part.
bool writeFully(int fd, const char *data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure, or the loop could spin forever.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Reads size bytes at offset; a file that ends first is an error (EIO).
bool readFully(int fd, char *data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            // Reaching the end of a file sets no errno, yet callers build their message from it.
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Copies size bytes from one file's offset to another's.
bool copyBytes(int from, off_t fromOffset, int to, off_t toOffset, off_t size)
{
    std::vector<char> buffer(Chunk);
    while (size > 0) {
        // The last piece is shorter: 70000 bytes go as 65536 and then 4464. A size of 0 copies
        // nothing and succeeds.
        const std::size_t n = static_cast<std::size_t>(std::min<off_t>(size, Chunk));
        if (!readFully(from, buffer.data(), n, fromOffset)
            || !writeFully(to, buffer.data(), n, toOffset))
            return false;
        fromOffset += static_cast<off_t>(n);
        toOffset += static_cast<off_t>(n);
        size -= static_cast<off_t>(n);
    }
    return true;
}

// Takes the running hash, so hashing a file chunk by chunk in holdsBytes gives the same value as
// hashing the new bytes in one call in make.
std::uint64_t hashBytes(std::uint64_t hash, const char *data, std::size_t size)
{
    // FNV-1a: enough to tell the new bytes from any others a save may leave.
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended, which would flip the
        // upper bits of the hash too.
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}
constexpr std::uint64_t HashStart = 14695981039346656037ull;

// The file's birth time: with the device and inode it tells the file from a later one that
// got the same inode.
struct Birth
{
    long long seconds = 0;
    unsigned nanoseconds = 0;
    bool operator==(const Birth &) const = default;
};

// All zeros means that the file system reports no birth time; restore then skips the comparison.
Birth birthOf(int fd)
{
    struct statx sx;
    // The empty path with AT_EMPTY_PATH asks about fd itself. The mask is tested as well, because
    // statx can succeed without supplying the birth time.
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        return { sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec };
    return {};
}

struct Header
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    Birth birth;
    unsigned long long oldSize = 0;
    unsigned long long newSize = 0;
    unsigned long long newHash = 0;
    std::string path;
};

std::string headerText(const Header &h)
{
    // Large enough for the widest values: 15 bytes of first line, at most 137 for the seven
    // numbers and their separators, and 21 for the path size make 173.
    char numbers[200];
    std::snprintf(numbers, sizeof numbers, "%s\n%llu %llu %lld %u %llu %llu %llu\n%zu\n", Magic,
                  h.device, h.inode, h.birth.seconds, h.birth.nanoseconds, h.oldSize, h.newSize,
                  h.newHash, h.path.size());
    // The path follows its stated length, so even a newline inside it cannot confuse the reader.
    return numbers + h.path + "\n";
}

// Reads the header of a backup; offset receives where the old bytes begin.
bool readHeader(int fd, Header &h, off_t &offset)
{
    // One byte more than is read and zero-filled, so the number parsing below stops at a
    // terminator.
    char start[256] = {};
    const ssize_t n = pread(fd, start, sizeof start - 1, 0);
    if (n <= 0)
        return false;
    const std::size_t magic = std::strlen(Magic);
    if (static_cast<std::size_t>(n) <= magic || std::memcmp(start, Magic, magic) != 0
        || start[magic] != '\n')
        return false;
    const char *p = start + magic + 1;
    char *end = nullptr;
    unsigned long long fields[8];
    for (int k = 0; k < 8; ++k) {
        errno = 0;
        // Field 2, the birth time's seconds, is signed and can lie before 1970; the cast back
        // below restores its sign.
        fields[k] = k == 2 ? static_cast<unsigned long long>(std::strtoll(p, &end, 10))
                           : std::strtoull(p, &end, 10);
        // Each number must end in exactly the separator headerText writes: a newline after the
        // hash and after the path size, a space elsewhere.
        if (end == p || errno != 0 || *end != (k == 6 || k == 7 ? '\n' : ' '))
            return false;
        p = end + 1;
    }
    h.device = fields[0];
    h.inode = fields[1];
    h.birth = { static_cast<long long>(fields[2]), static_cast<unsigned>(fields[3]) };
    h.oldSize = fields[4];
    h.newSize = fields[5];
    h.newHash = fields[6];
    const unsigned long long pathSize = fields[7];
    // Bounds the allocation below when the stored length is damaged.
    if (pathSize > (1u << 20))
        return false;
    const off_t pathOffset = static_cast<off_t>(p - start);
    // The extra byte takes the newline that closes the path, so one read fetches and checks both.
    h.path.assign(static_cast<std::size_t>(pathSize) + 1, '\0');
    if (!readFully(fd, h.path.data(), h.path.size(), pathOffset) || h.path.back() != '\n')
        return false;
    h.path.pop_back();
    offset = pathOffset + static_cast<off_t>(pathSize) + 1;
    struct stat st;
    // The file must be exactly header plus old bytes: with an 80-byte header and an old size of
    // 1000, anything but 1080 bytes is refused.
    return fstat(fd, &st) == 0 && st.st_size == offset + static_cast<off_t>(h.oldSize);
}

std::string hex(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llx", value);
    return text;
}

// A backup's name: the device and inode of its file.
std::string backupName(const struct stat &st)
{
    return hex(st.st_dev) + "-" + hex(st.st_ino);
}

// A HOME that is unset or not absolute is passed over for the password database; the result is
// empty when that gives no absolute path either.
std::string homeFolder()
{
    const char *home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd *found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found
        && found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// The user's state folder for the program, as the desktop's base directory rules name it.
std::string stateFolderPath()
{
    const char *state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/tolvane";
    const std::string home = homeFolder();
    return home.empty() ? std::string() : home + "/.local/state/tolvane";
}

// Opens the state folder (made first, each missing folder for the user alone, when create
// is set). It must be the user's own and writable by nobody else, or a backup kept there
// could be changed or planted.
bool openStateFolder(UniqueFd &out, std::string &path, bool create, std::string *reason)
{
    path = stateFolderPath();
    if (path.empty())
        return failed(reason,
                      "no backup of the old file could be kept: the user has no home folder", 0);
    const std::string cannot = "no backup of the old file could be kept in " + path;
    if (create) {
        // Makes each parent in turn. Results are ignored, since existing folders fail with EEXIST
        // and a real failure shows when the folder is opened below.
        for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
             slash = path.find('/', slash + 1))
            mkdir(path.substr(0, slash).c_str(), 0700);
        mkdir(path.c_str(), 0700);
    }
    FolderAndName where;
    std::string why;
    if (!WalkPath(path.c_str(), where, &why))
        return failed(reason, cannot + ": " + why, 0);
    out.reset(openat(where.folder.get(), where.name.c_str(),
                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!out)
        return failed(reason, cannot, errno);
    // Asks the open descriptor, not the path, so the folder checked is the folder used.
    struct stat st;
    if (fstat(out.get(), &st) != 0)
        return failed(reason, cannot, errno);
    // 022 are the write bits of group and others: mode 0755 passes, 0775 does not.
    if (st.st_uid != geteuid() || (st.st_mode & 022) != 0) {
        out.reset();
        return failed(reason, cannot + ": it is not the user's own folder", 0);
    }
    return true;
}

// A name for a backup being written: "." and the writer's process id, so that one its
// writer left behind when killed is known by its dead process.
std::string temporaryName()
{
    // Without random bytes the suffix becomes "aaaaaa"; that a name is new is ensured by O_EXCL in
    // make.
    unsigned char random[6] = {};
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random))
        std::memset(random, 0, sizeof random);
    std::string name = "." + std::to_string(getpid()) + "-";
    for (unsigned char c : random)
        name += "abcdefghijklmnopqrstuvwxyz0123456789"[c % 36];
    return name;
}

// The size is compared first, which spares the reading when it differs. A read error gives false,
// so restore treats the save as unfinished.
bool holdsBytes(int file, unsigned long long size, unsigned long long hash)
{
    struct stat st;
    if (fstat(file, &st) != 0 || static_cast<unsigned long long>(st.st_size) != size)
        return false;
    std::vector<char> buffer(Chunk);
    std::uint64_t h = HashStart;
    off_t offset = 0;
    while (offset < st.st_size) {
        const std::size_t n = static_cast<std::size_t>(std::min<off_t>(st.st_size - offset, Chunk));
        if (!readFully(file, buffer.data(), n, offset))
            return false;
        h = hashBytes(h, buffer.data(), n);
        offset += static_cast<off_t>(n);
    }
    return h == hash;
}

// The file is cut after the copy because the new bytes may have been longer: with 1000 old and
// 1500 new bytes, 1000 to 1499 must go. The sync comes before success is reported, since the
// caller may then delete the only other copy.
bool putBackFrom(int backup, off_t offset, off_t oldSize, int file)
{
    return copyBytes(backup, offset, file, 0, oldSize) && ftruncate(file, oldSize) == 0
            && fsync(file) == 0;
}

// Puts a locked backup (header h, its old bytes at offset) back into file, opened for
// reading and writing and locked, and removes it; a backup of an earlier file that had the
// same inode, or of a save that finished, is only removed. False when it stays.
bool restore(int state, const std::string &name, const std::string &backupPath, int backup,
             const Header &h, off_t offset, int file, const std::string &shown)
{
    const Birth birth = birthOf(file);
    // A zero birth on either side is unknown and proves nothing, so only two known, differing
    // times mark an earlier file.
    if (h.birth != Birth {} && birth != Birth {} && birth != h.birth) {
        unlinkat(state, name.c_str(), 0);
        SaveLogLine("restore " + shown + ": " + backupPath
                    + " belonged to an earlier file of that inode; removed");
        return true;
    }
    if (holdsBytes(file, h.newSize, h.newHash)) {
        unlinkat(state, name.c_str(), 0);
        SaveLogLine("restore " + shown + ": the interrupted save had finished; " + backupPath
                    + " removed");
        return true;
    }
    // On failure the backup is kept, so a later start or save can try again.
    if (!putBackFrom(backup, offset, static_cast<off_t>(h.oldSize), file)) {
        SaveLogLine("restore " + shown + ": the old bytes could not be put back ("
                    + SystemErrorText(errno) + "); " + backupPath + " kept");
        return false;
    }
    unlinkat(state, name.c_str(), 0);
    SaveLogLine("restore " + shown + ": the old bytes of an interrupted save put back from "
                + backupPath);
    return true;
}

enum class Backup { Absent, Busy, Unreadable, Ready };

// Opens a backup and locks it; Busy: a running save holds it.
Backup openBackup(int state, const std::string &name, UniqueFd &out, Header &h, off_t &offset)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO of that name. The lock taken next lasts as
    // long as out stays open, so callers must hold it until restore is done.
    out.reset(openat(state, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!out)
        return errno == ENOENT ? Backup::Absent : Backup::Unreadable;
    if (flock(out.get(), LOCK_EX | LOCK_NB) != 0)
        return Backup::Busy;
    // Removed by its save between the open and the lock: nothing to put back.
    struct stat st;
    if (fstat(out.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return Backup::Unreadable;
    if (st.st_nlink == 0)
        return Backup::Absent;
    return readHeader(out.get(), h, offset) ? Backup::Ready : Backup::Unreadable;
}

// Returns a locked descriptor that the caller must close, or -1. The name may have passed to
// another file since the caller took its status, hence the comparison of device and inode before
// anything is written.
int openDocument(int folder, const std::string &name, const struct stat &expected)
{
    UniqueFd file(
            openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st;
    if (!file || fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != expected.st_dev
        || st.st_ino != expected.st_ino)
        return -1;
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return -1;
    return file.release();
}

} // namespace

// Builds the backup under a temporary name and renames it once it is synced, so a backup's final
// name never stands for a half-written copy. The new bytes may be written only after this returns
// true.
bool SaveBackup::make(int file, const struct stat &st, const std::string &path,
                      std::string_view newBytes, std::string *reason)
{
    std::string folder;
    if (!openStateFolder(m_state, folder, true, reason))
        return false;
    m_name = backupName(st);
    m_path = folder + "/" + m_name;
    const std::string cannot = "no backup of the old file could be kept in " + folder;

    std::string temporary;
    UniqueFd fd;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temporary = temporaryName();
        fd.reset(openat(m_state.get(), temporary.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // Only a name clash is worth another attempt; any other error would recur.
        if (!fd && errno != EEXIST)
            break;
    }
    if (!fd)
        return failed(reason, cannot, errno);
    // The lock belongs to the open file, not to its name, so it survives the rename: other
    // processes find the backup busy from the moment its final name appears.
    flock(fd.get(), LOCK_EX);

    Header h;
    h.device = st.st_dev;
    h.inode = st.st_ino;
    h.birth = birthOf(file);
    h.oldSize = static_cast<unsigned long long>(st.st_size);
    h.newSize = newBytes.size();
    h.newHash = hashBytes(HashStart, newBytes.data(), newBytes.size());
    h.path = path;
    const std::string header = headerText(h);
    const off_t offset = static_cast<off_t>(header.size());
    // Each step needs the one before it. RENAME_NOREPLACE makes the save fail if a backup for this
    // device and inode still exists, which may be the last whole copy of the file;
    // PutBackInterruptedSave therefore has to deal with it first.
    const bool kept = writeFully(fd.get(), header.data(), header.size(), 0)
            && copyBytes(file, 0, fd.get(), offset, st.st_size) && fsync(fd.get()) == 0
            && renameat2(m_state.get(), temporary.c_str(), m_state.get(), m_name.c_str(),
                         RENAME_NOREPLACE)
                    == 0;
    if (!kept) {
        // Saved because unlinkat may overwrite errno.
        const int error = errno;
        unlinkat(m_state.get(), temporary.c_str(), 0);
        return failed(reason, cannot, error);
    }
    // Syncs the folder so that the new name, too, is on disk before the file is overwritten.
    fsync(m_state.get());
    // Keeping the descriptor keeps the lock for the whole save.
    m_fd = std::move(fd);
    m_offset = offset;
    m_oldSize = st.st_size;
    return true;
}

bool SaveBackup::putBack(int file) const
{
    return putBackFrom(m_fd.get(), m_offset, m_oldSize, file);
}

void SaveBackup::remove()
{
    // Unlinked while still locked: a process that had opened the backup and gets the lock
    // afterwards sees a link count of 0 and takes it as absent.
    unlinkat(m_state.get(), m_name.c_str(), 0);
    m_fd.reset();
}

bool PutBackInterruptedSave(int folder, const std::string &name, const struct stat &st,
                            const std::string &shown, std::string *reason)
{
    UniqueFd state;
    std::string statePath;
    // Nothing is created here; without a usable state folder there is no backup to consider, and
    // the save may go on.
    if (!openStateFolder(state, statePath, false, nullptr))
        return true;
    const std::string key = backupName(st);
    const std::string backupPath = statePath + "/" + key;
    UniqueFd backup;
    Header h;
    off_t offset = 0;
    switch (openBackup(state.get(), key, backup, h, offset)) {
    case Backup::Absent:
        return true;
    case Backup::Busy:
        return failed(reason, "another program is saving the file", EWOULDBLOCK);
    case Backup::Unreadable:
        return failed(reason, "the backup " + backupPath + " of an interrupted save cannot be read",
                      0);
    case Backup::Ready:
        break;
    }
    if (h.device != st.st_dev || h.inode != st.st_ino)
        return true;
    const std::string cannot =
            "the old bytes of an interrupted save, kept in " + backupPath + ", cannot be put back";
    const UniqueFd file(openDocument(folder, name, st));
    if (!file)
        return failed(reason, cannot, errno);
    if (!restore(state.get(), key, backupPath, backup.get(), h, offset, file.get(), shown))
        return failed(reason, cannot, errno);
    return true;
}

void PutBackAllInterruptedSaves()
{
    UniqueFd state;
    std::string statePath;
    if (!openStateFolder(state, statePath, false, nullptr))
        return;
    // closedir closes the descriptor handed to fdopendir, so it gets a duplicate; state is still
    // needed below.
    DIR *listing = fdopendir(dup(state.get()));
    if (!listing)
        return;
    // Names are collected first because the loop below unlinks entries, which could disturb a
    // listing in progress.
    std::vector<std::string> names;
    while (const dirent *entry = readdir(listing))
        names.emplace_back(entry->d_name);
    closedir(listing);

    for (const std::string &name : names) {
        if (name == "." || name == "..")
            continue;
        if (name[0] == '.') {
            // A backup whose writer died before it was whole: its save never began.
            const long pid = std::strtol(name.c_str() + 1, nullptr, 10);
            // Signal 0 only tests whether the process exists; ESRCH says it does not, while EPERM
            // means it is alive. For ".1234-abc" strtol stops at the dash and gives 1234.
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                unlinkat(state.get(), name.c_str(), 0);
            continue;
        }
        const std::string backupPath = statePath + "/" + name;
        UniqueFd backup;
        Header h;
        off_t offset = 0;
        if (openBackup(state.get(), name, backup, h, offset) != Backup::Ready)
            continue;
        FolderAndName where;
        struct stat st;
        // A file that was renamed or replaced no longer matches. Its backup stays, since
        // PutBackInterruptedSave can still find it by device and inode when the moved file is next
        // saved.
        if (h.path.empty() || !WalkPath(h.path.c_str(), where, nullptr)
            || fstatat(where.folder.get(), where.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || st.st_dev != h.device || st.st_ino != h.inode) {
            SaveLogLine("restore " + h.path + ": the file is not there; " + backupPath + " kept");
            continue;
        }
        const UniqueFd file(openDocument(where.folder.get(), where.name, st));
        if (!file) {
            SaveLogLine("restore " + h.path + ": the file cannot be opened; " + backupPath
                        + " kept");
            continue;
        }
        // The result can be dropped: restore logs the outcome, and one failure must not stop the
        // others.
        restore(state.get(), name, backupPath, backup.get(), h, offset, file.get(), h.path);
    }
}
