#pragma once

#include <string>

// A file descriptor closed with its owner.
class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd)
    {
    }
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept
        : m_fd(other.release())
    {
    }
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// The folder a path's last name lies in, and that name.
struct FolderAndName
{
    // Opened for the *at calls only (O_PATH): it can neither be read nor synced.
    UniqueFd folder;
    // Never a symbolic link when it was looked at; it need not exist. May be "." or "..".
    std::string name;
};

// Walks path one name at a time from the current folder, or from the root for an absolute
// path, following every symbolic link on the way and at its end as the kernel's link
// protection follows one, whatever the system's setting says: in a sticky folder that others
// may write (such as /tmp), a link is followed only when it belongs to the user or to the
// folder's owner, so another user's link can never turn a save or a read onto a file of the
// user's. Every call works relative to a folder's descriptor, so a path of any length the
// folders and names allow is walked; a name longer than the system's limit is refused.
//
// False when the walk cannot reach the last name's folder or meets a link it must not
// follow, with why in reason (when given), the refused link named.
bool WalkPath(const char *path, FolderAndName &out, std::string *reason = nullptr);
