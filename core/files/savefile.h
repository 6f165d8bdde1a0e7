#pragma once

#include <string>
#include <string_view>

enum class SaveStatus { Saved, CannotCreate, WriteFailed };

// Writes bytes to path so that a failed save leaves the old file whole, and the saved file
// keeps who may use it. On a failure, reason (when given) receives why, as FailureReason
// words it. A save goes one of these ways:
//
// - Refused, nothing written: a symbolic link on the way that the kernel's link protection
//   would not follow (another user's link in a sticky folder that others may write), a
//   target that is a folder or no regular file (a FIFO, a device, a socket), a file the user
//   may not write, a folder that does not exist.
// - A new file: no file of that name; a temporary file beside it ("." + a short unique tail)
//   is written, synced and renamed to the name. Its mode is the kernel's: 0666 narrowed by
//   the umask or by the folder's default ACL (the umask is never read or set).
// - Replaced: the temporary file takes the old file's owner and group, its ACL, its other
//   extended attributes and its mode bits, and is renamed over it once written and synced.
// - In place: where the replacement cannot be made as the old file was (its owner, group,
//   ACL or attributes cannot be given to a new file), where the file has more than one hard
//   link, where the folder cannot hold a new file but the file is writable, or where the file
//   is a mount point (the rename is refused as busy). The old bytes are first kept in a
//   backup in the user's state folder ($XDG_STATE_HOME/tolvane, by default
//   ~/.local/state/tolvane), then the new bytes are written and synced and the backup is
//   removed; a failure puts the old bytes back. A backup left by a kill is put back by the
//   next save of that file or by RestoreInterruptedSaves.
//
// A symbolic link that may be followed is followed: its target is saved, the link stays.
// Every call works relative to the folder's descriptor, so any path the system can open can
// be saved. Each save tells the save log which way it went.
[[nodiscard]] SaveStatus writeWholeFile(const char *path, std::string_view bytes,
                                        std::string *reason = nullptr);

// Puts back the old bytes of every file whose save in place was interrupted (the program was
// killed, the machine stopped), from the backups in the user's state folder; a backup whose
// save had finished is dropped, one still in use by a running save is left to it. The
// programs call it once as they start.
void RestoreInterruptedSaves();

// Where each save says which way it went, one line such as "save /home/a/jan.pt7: in place
// (the file has 2 hard links)": by default to standard error when the environment variable
// TOLVANE_DEBUG is set, and nowhere otherwise. Null puts the default back.
using SaveLog = void (*)(const std::string &line);
void setSaveLog(SaveLog log);

// A disk that fills up, for tests: from now on saves may write `bytes` more bytes of
// documents in all, across files (a temporary file's and an in-place write's; not a backup,
// nor the old bytes put back over bytes already there); a write past them writes what still
// fits and fails as on a full disk. A negative count (the default) is no limit.
void setSaveSpaceForTesting(long long bytes);
