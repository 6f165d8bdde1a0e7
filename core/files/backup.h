#pragma once

#include <string>
#include <string_view>

#include <sys/stat.h>
#include <sys/types.h>

#include "core/files/safepath.h"

// The copy of a file's old bytes that a save in place keeps in the user's state folder
// ($XDG_STATE_HOME/tolvane, by default ~/.local/state/tolvane) until the new bytes are down.
// It is named after the file's device and inode, so the next save of the file finds it, and
// holds the file's path, so the next start of the program finds the file; it records the
// size and a hash of the new bytes, so a save that finished is told from one that did not.
// While a save uses it, the backup is locked (flock): nothing puts it back under the save.
class SaveBackup
{
public:
    // Keeps the old bytes of file (opened for reading and writing, st its status, path its
    // full path or empty when none is known) before newBytes are written over them: false,
    // with why in reason, when no backup could be made.
    bool make(int file, const struct stat &st, const std::string &path, std::string_view newBytes,
              std::string *reason);
    // Writes the old bytes back over file and syncs it: true when they are down.
    bool putBack(int file) const;
    // Removes the backup, once the file holds whole bytes.
    void remove();
    // Where the backup is.
    const std::string &path() const { return m_path; }

private:
    UniqueFd m_state;
    UniqueFd m_fd;
    std::string m_name;
    std::string m_path;
    off_t m_offset = 0;
    off_t m_oldSize = 0;
};

// Puts back the old bytes that an interrupted save in place of the file name in folder (st
// its status; shown its path for messages) left in a backup, before the file is saved again.
// True when there was none, or once it is put back (or dropped: its save had finished); false
// with why in reason when a backup is there that could not be put back.
bool PutBackInterruptedSave(int folder, const std::string &name, const struct stat &st,
                            const std::string &shown, std::string *reason);

// Every backup of the state folder put back into its file, as RestoreInterruptedSaves
// promises.
void PutBackAllInterruptedSaves();

// One line to the save log.
void SaveLogLine(const std::string &line);
