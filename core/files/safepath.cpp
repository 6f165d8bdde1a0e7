#include "core/files/safepath.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/reason.h"

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = fd;
}

namespace {

// As many links as the kernel follows in one path.
constexpr int MaxLinks = 40;

// Puts the names of path in front of names, in order. A path that ends in '/' names a
// folder, as "." after it does.
void pushNames(std::deque<std::string> &names, std::string_view path)
{
    std::deque<std::string> mine;
    std::size_t i = 0;
    while (i < path.size()) {
        const std::size_t slash = path.find('/', i);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > i)
            mine.emplace_back(path.substr(i, end - i));
        i = end + 1;
    }
    if (!path.empty() && path.back() == '/')
        mine.emplace_back(".");
    names.insert(names.begin(), mine.begin(), mine.end());
}

std::string joined(const std::string &walked, const std::string &name)
{
    if (walked.empty())
        return name;
    if (walked.back() == '/')
        return walked + name;
    return walked + "/" + name;
}

// The kernel's link protection: in a sticky folder that others may write, only a link of the
// user's or of the folder's owner is followed.
bool mayFollow(int folder, const struct stat &link)
{
    struct stat st;
    if (fstat(folder, &st) != 0)
        return false;
    if ((st.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH))
        return true;
    return link.st_uid == geteuid() || link.st_uid == st.st_uid;
}

bool failed(std::string *reason, const char *explanation, int error)
{
    if (reason)
        *reason = FailureReason(explanation, error);
    return false;
}

bool walkFailed(std::string *reason, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return failed(reason, "its folder does not exist", error);
    case ELOOP:
        return failed(reason, "its symbolic links cannot be followed", error);
    case ENAMETOOLONG:
        return failed(reason, "a name in it is too long", error);
    default:
        return failed(reason, "its folder cannot be entered", error);
    }
}

int openRoot(bool absolute)
{
    return open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

} // namespace

bool WalkPath(const char *path, FolderAndName &out, std::string *reason)
{
    const std::string_view text = path ? path : "";
    if (text.empty())
        return failed(reason, "the name is no file's name", 0);
    std::deque<std::string> names;
    pushNames(names, text);
    if (names.empty()) // the root itself
        names.emplace_back(".");

    UniqueFd folder(openRoot(text.front() == '/'));
    if (!folder)
        return walkFailed(reason, errno);
    // The path as walked so far, to name a link that is refused.
    std::string walked = text.front() == '/' ? "/" : "";
    int links = 0;
    while (!names.empty()) {
        const std::string name = std::move(names.front());
        names.pop_front();
        const bool last = names.empty();
        if (!last) {
            const int next = openat(folder.get(), name.c_str(),
                                    O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next >= 0) {
                folder.reset(next);
                walked = joined(walked, name);
                continue;
            }
            if (errno != ENOTDIR && errno != ELOOP)
                return walkFailed(reason, errno);
        }
        // The name itself, never what it points to: a link is looked at before it is followed.
        const UniqueFd entry(openat(folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry && last && errno == ENOENT) {
            out.folder = std::move(folder);
            out.name = name;
            return true;
        }
        struct stat st;
        if (!entry || fstat(entry.get(), &st) != 0)
            return walkFailed(reason, errno);
        if (!S_ISLNK(st.st_mode)) {
            if (!last)
                return walkFailed(reason, ENOTDIR);
            out.folder = std::move(folder);
            out.name = name;
            return true;
        }
        const std::string link = joined(walked, name);
        if (!mayFollow(folder.get(), st)) {
            const std::string why = "the symbolic link " + link
                    + " belongs to another user of a shared folder and is not followed";
            return failed(reason, why.c_str(), 0);
        }
        if (++links > MaxLinks)
            return walkFailed(reason, ELOOP);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = readlinkat(entry.get(), "", target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
            return walkFailed(reason, n < 0 ? errno : ENAMETOOLONG);
        target.resize(static_cast<std::size_t>(n));
        if (target.front() == '/') {
            folder.reset(openRoot(true));
            if (!folder)
                return walkFailed(reason, errno);
            walked = "/";
        }
        pushNames(names, target);
    }
    // Only a link to "/" itself ends here.
    out.folder = std::move(folder);
    out.name = ".";
    return true;
}
