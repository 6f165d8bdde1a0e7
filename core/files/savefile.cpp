#include "core/files/savefile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/backup.h"
#include "core/files/reason.h"
#include "core/files/safepath.h"

namespace {

void defaultLog(const std::string &line)
{
    if (std::getenv("TOLVANE_DEBUG"))
        std::fprintf(stderr, "tolvane debug: %s\n", line.c_str());
}

SaveLog saveLog = defaultLog;

// The room left on the tests' full disk; negative: no limit.
long long saveSpace = -1;

// Writes bytes at offset (the tests' full disk counted): false with errno set on a failure.
bool writeDocumentBytes(int fd, std::string_view bytes, off_t offset)
{
    bool diskFull = false;
    if (saveSpace >= 0 && bytes.size() > static_cast<unsigned long long>(saveSpace)) {
        bytes = bytes.substr(0, static_cast<std::size_t>(saveSpace));
        diskFull = true;
    }
    if (saveSpace >= 0)
        saveSpace -= static_cast<long long>(bytes.size());
    while (!bytes.empty()) {
        const ssize_t n = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    if (diskFull) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

void syncFolder(int folder)
{
    const UniqueFd fd(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        fsync(fd.get());
}

// What a failure to create the temporary file beside the document means to the user.
const char *creationExplanation(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "the folder is not writable";
    case ENOENT:
    case ENOTDIR:
        return "the folder does not exist";
    case EROFS:
        return "the file system is read-only";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    default:
        return "the file could not be created";
    }
}

const char *writeExplanation(int error)
{
    return error == ENOSPC || error == EDQUOT ? "the disk is full"
                                              : "the file could not be written";
}

// One save: the target, what is known of it, and what is said of it.
class Save
{
public:
    Save(const char *path, std::string_view bytes, std::string *reason)
        : m_shown(path ? path : "")
        , m_bytes(bytes)
        , m_reason(reason)
    {
    }

    SaveStatus run();

private:
    enum class Outcome { Done, InPlace };

    Outcome replace(SaveStatus &status);
    SaveStatus inPlace();
    bool openOld(UniqueFd &out);
    std::string fullPath() const;

    SaveStatus fail(SaveStatus status, const std::string &explanation, int error)
    {
        const std::string why = FailureReason(explanation.c_str(), error);
        if (m_reason)
            *m_reason = why;
        saveLog("save " + m_shown + ": not saved"
                + (m_because.empty() ? std::string() : " in place (" + m_because + ")") + ": "
                + why);
        return status;
    }
    SaveStatus failWith(SaveStatus status, const std::string &why) { return fail(status, why, 0); }

    std::string m_shown;
    std::string_view m_bytes;
    std::string *m_reason;
    FolderAndName m_where;
    bool m_replacing = false;
    struct stat m_old = {};
    // Why the save goes in place.
    std::string m_because;
};

// A short name for the temporary file, so that any name the folder takes can be saved.
std::string temporaryName()
{
    unsigned char random[6] = {};
    static unsigned counter = 0;
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
        const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter;
        std::memcpy(random, &seed, sizeof seed);
    }
    std::string name = ".tolvane-";
    for (unsigned char c : random)
        name += "abcdefghijklmnopqrstuvwxyz0123456789"[c % 36];
    return name;
}

SaveStatus Save::run()
{
    if (m_shown.empty() || m_shown.back() == '/')
        return fail(SaveStatus::CannotCreate, "the name is no file's name", 0);
    std::string why;
    if (!WalkPath(m_shown.c_str(), m_where, &why))
        return failWith(SaveStatus::CannotCreate, why);
    const int folder = m_where.folder.get();
    const char *name = m_where.name.c_str();

    m_replacing = fstatat(folder, name, &m_old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!m_replacing && errno != ENOENT)
        return fail(SaveStatus::CannotCreate, creationExplanation(errno), errno);
    if (m_replacing) {
        // Only a regular file is a document: a save never writes into a folder, a FIFO, a
        // device or a socket. A file the user may not write stays as it is.
        if (S_ISDIR(m_old.st_mode))
            return fail(SaveStatus::CannotCreate, "it is a folder", EISDIR);
        if (!S_ISREG(m_old.st_mode))
            return fail(SaveStatus::CannotCreate, "it is not a regular file", 0);
        if (faccessat(folder, name, W_OK, AT_EACCESS) != 0)
            return fail(SaveStatus::CannotCreate, "the file is not writable", errno);
        // The old bytes of a save in place that was interrupted go back first, so that a
        // failure now leaves the file as it was before that save.
        if (!PutBackInterruptedSave(folder, m_where.name, m_old, m_shown, &why))
            return failWith(SaveStatus::CannotCreate, why);
        if (fstatat(folder, name, &m_old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(m_old.st_mode))
            return fail(SaveStatus::CannotCreate, "the file changed while it was saved", errno);
        if (m_old.st_nlink > 1) {
            m_because = "the file has " + std::to_string(m_old.st_nlink) + " hard links";
            return inPlace();
        }
    }
    SaveStatus status = SaveStatus::Saved;
    if (replace(status) == Outcome::InPlace)
        return inPlace();
    return status;
}

// Opens the old file to read its attributes from: for reading where the user may, else for
// writing (which a writable file allows and which changes nothing).
bool Save::openOld(UniqueFd &out)
{
    for (const int access : { O_RDONLY, O_WRONLY }) {
        out.reset(openat(m_where.folder.get(), m_where.name.c_str(),
                         access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (out)
            break;
    }
    struct stat st;
    return out && fstat(out.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == m_old.st_dev
            && st.st_ino == m_old.st_ino;
}

Save::Outcome Save::replace(SaveStatus &status)
{
    const int folder = m_where.folder.get();
    // A new file gets the kernel's mode for it (the umask or the folder's default ACL); a
    // replacement starts as the user's alone and gets the old file's permissions below.
    const mode_t createMode = m_replacing ? 0600 : 0666;
    std::string temporary;
    UniqueFd fd;
    for (int attempt = 0; attempt < 100 && !fd; ++attempt) {
        temporary = temporaryName();
        fd.reset(openat(folder, temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode));
        if (!fd && errno != EEXIST)
            break;
    }
    if (!fd) {
        const int error = errno;
        if (m_replacing && (error == EACCES || error == EPERM)) {
            m_because = "the folder cannot hold a new file";
            return Outcome::InPlace;
        }
        status = fail(SaveStatus::CannotCreate, creationExplanation(error), error);
        return Outcome::Done;
    }
    const auto discard = [&] {
        fd.reset();
        unlinkat(folder, temporary.c_str(), 0);
    };

    if (m_replacing) {
        UniqueFd old;
        if (!openOld(old)) {
            const int error = errno;
            discard();
            status = fail(SaveStatus::CannotCreate, "the file could not be examined", error);
            return Outcome::Done;
        }
        // The owner and group first (a change of owner clears the set-id bits), then the
        // extended attributes and the ACL as the file utilities copy them, then every mode bit.
        const char *lost = nullptr;
        if (fchown(fd.get(), m_old.st_uid, m_old.st_gid) != 0)
            lost = "the file's owner or group cannot be given to a new file";
        else if (attr_copy_fd(m_where.name.c_str(), old.get(), temporary.c_str(), fd.get(), nullptr,
                              nullptr)
                 != 0)
            lost = "the file's extended attributes cannot be given to a new file";
        else if (perm_copy_fd(m_where.name.c_str(), old.get(), temporary.c_str(), fd.get(), nullptr)
                 != 0)
            lost = "the file's access control list cannot be given to a new file";
        else if (fchmod(fd.get(), m_old.st_mode & 07777) != 0)
            lost = "the file's mode cannot be given to a new file";
        if (lost) {
            discard();
            m_because = lost;
            return Outcome::InPlace;
        }
    }

    const bool written = writeDocumentBytes(fd.get(), m_bytes, 0) && fsync(fd.get()) == 0;
    const int writeError = errno;
    const bool closed = close(fd.release()) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        discard();
        const int error = !written ? writeError : closeError;
        status = fail(SaveStatus::WriteFailed, writeExplanation(error), error);
        return Outcome::Done;
    }
    if (renameat(folder, temporary.c_str(), folder, m_where.name.c_str()) != 0) {
        const int error = errno;
        discard();
        if (error == EBUSY && m_replacing) {
            m_because = "the file is a mount point";
            return Outcome::InPlace;
        }
        status = fail(SaveStatus::WriteFailed, "the file could not be replaced", error);
        return Outcome::Done;
    }
    syncFolder(folder);
    saveLog("save " + m_shown
            + (m_replacing ? ": replaced by a new file renamed over it" : ": a new file"));
    status = SaveStatus::Saved;
    return Outcome::Done;
}

// The file's full path, for finding it again at the next start; empty when none is known.
std::string Save::fullPath() const
{
    std::string folder(PATH_MAX, '\0');
    const std::string link = "/proc/self/fd/" + std::to_string(m_where.folder.get());
    const ssize_t n = readlink(link.c_str(), folder.data(), folder.size());
    if (n > 0 && static_cast<std::size_t>(n) < folder.size() && folder[0] == '/') {
        folder.resize(static_cast<std::size_t>(n));
        return folder + (folder.back() == '/' ? "" : "/") + m_where.name;
    }
    return m_shown[0] == '/' ? m_shown : std::string();
}

SaveStatus Save::inPlace()
{
    UniqueFd file(openat(m_where.folder.get(), m_where.name.c_str(),
                         O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file) {
        const int error = errno;
        if (error == EACCES)
            return fail(SaveStatus::CannotCreate,
                        m_because + ", and the file cannot be read to keep its old bytes", error);
        return fail(SaveStatus::CannotCreate, "the file could not be opened", error);
    }
    struct stat st;
    if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != m_old.st_dev
        || st.st_ino != m_old.st_ino)
        return fail(SaveStatus::CannotCreate, "the file changed while it was saved", 0);
    // One save in place of a file at a time.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return fail(SaveStatus::CannotCreate, "another program is saving the file", errno);

    SaveBackup backup;
    std::string why;
    if (!backup.make(file.get(), st, fullPath(), m_bytes, &why))
        return failWith(SaveStatus::CannotCreate, why);

    const bool written = writeDocumentBytes(file.get(), m_bytes, 0)
            && ftruncate(file.get(), static_cast<off_t>(m_bytes.size())) == 0
            && fsync(file.get()) == 0;
    if (!written) {
        const int error = errno;
        if (!backup.putBack(file.get()))
            return fail(SaveStatus::WriteFailed,
                        std::string(writeExplanation(error))
                                + ", and the old bytes could not be put back: they are kept in "
                                + backup.path(),
                        error);
        backup.remove();
        return fail(SaveStatus::WriteFailed, writeExplanation(error), error);
    }
    backup.remove();
    saveLog("save " + m_shown + ": in place (" + m_because + "), the old bytes kept in "
            + backup.path() + " until written");
    return SaveStatus::Saved;
}

} // namespace

void SaveLogLine(const std::string &line)
{
    saveLog(line);
}

void setSaveLog(SaveLog log)
{
    saveLog = log ? log : defaultLog;
}

void setSaveSpaceForTesting(long long bytes)
{
    saveSpace = bytes;
}

SaveStatus writeWholeFile(const char *path, std::string_view bytes, std::string *reason)
{
    return Save(path, bytes, reason).run();
}

void RestoreInterruptedSaves()
{
    PutBackAllInterruptedSaves();
}
