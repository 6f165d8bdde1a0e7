#include "core/files/savefile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/reason.h"

namespace {

// The file a save must replace: path itself, or the file its chain of symbolic links ends
// in (which need not exist yet). Gives up on a loop, as opening would.
bool resolveLinks(std::string &path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size())
            return false;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            target.insert(0, slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
        }
        path = target;
    }
    return false;
}

// The room left on the tests' full disk; negative: no limit.
long long saveSpace = -1;

bool writeAll(int fd, std::string_view bytes)
{
    bool diskFull = false;
    if (saveSpace >= 0 && bytes.size() > static_cast<unsigned long long>(saveSpace)) {
        bytes = bytes.substr(0, static_cast<std::size_t>(saveSpace));
        diskFull = true;
    }
    if (saveSpace >= 0)
        saveSpace -= static_cast<long long>(bytes.size());
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (diskFull) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

void syncDirectory(const std::string &directory)
{
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

void setSaveSpaceForTesting(long long bytes)
{
    saveSpace = bytes;
}

namespace {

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

SaveStatus fail(SaveStatus status, std::string *reason, const char *explanation, int error)
{
    if (reason)
        *reason = FailureReason(explanation, error);
    return status;
}

} // namespace

SaveStatus writeWholeFile(const char *path, std::string_view bytes, std::string *reason)
{
    std::string target = path;
    if (target.empty() || target.back() == '/')
        return fail(SaveStatus::CannotCreate, reason, "the name is no file's name", 0);
    if (!resolveLinks(target))
        return fail(SaveStatus::CannotCreate, reason, "its symbolic links cannot be followed",
                    ELOOP);

    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    struct stat old;
    const bool replacing = stat(target.c_str(), &old) == 0;
    // A directory is no document, and a file the user may not write stays as it is, as it
    // would when written in place.
    if (replacing && S_ISDIR(old.st_mode))
        return fail(SaveStatus::CannotCreate, reason, "it is a folder", EISDIR);
    if (replacing && access(target.c_str(), W_OK) != 0)
        return fail(SaveStatus::CannotCreate, reason, "the file is not writable", errno);

    // The temporary's name must be one the file system takes: a document's name that is
    // already near the longest a name may be is cut, so that "." + it + the tail fits.
    const std::size_t tail = std::string_view(".XXXXXX").size();
    std::string temporary = (slash == std::string::npos ? std::string() : directory) + "."
            + name.substr(0, NAME_MAX - 1 - tail) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return fail(SaveStatus::CannotCreate, reason, creationExplanation(errno), errno);

    // mkostemp creates the file for its owner only: give it the old file's bits, or those a
    // new file gets under the user's umask.
    mode_t mode;
    if (replacing) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }

    const bool written = fchmod(fd, mode) == 0 && writeAll(fd, bytes) && fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        unlink(temporary.c_str());
        const int error = !written ? writeError : closeError;
        return fail(SaveStatus::WriteFailed, reason, writeExplanation(error), error);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return fail(SaveStatus::WriteFailed, reason, "the file could not be replaced", error);
    }
    syncDirectory(directory);
    return SaveStatus::Saved;
}
