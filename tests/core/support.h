#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/asker.h"

// Answers from a script and keeps every text it was shown. With the script used up it
// answers Cancel to a question (so no test can loop forever) and Ok to a notice.
class ScriptedAsker final : public Asker
{
public:
    std::deque<Answer> answers;
    // The text of each message, and the file and reason it named.
    std::vector<std::string> shown;
    std::vector<std::string> files;
    std::vector<std::string> reasons;

private:
    Answer answer(const Message &message) override;
};

// The W-2 document being saved came with the list file at path, as if opened with it:
// FLDBOrigin names that file, so a save replaces it without a question.
void OwnListFile(const std::string &path);

// A fresh temporary directory, removed with everything in it when the test ends.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    // The full path of name inside the directory.
    std::string path(const std::string &name) const;
    // Writes bytes to name and returns its full path.
    std::string write(const std::string &name, const std::string &bytes) const;
    // The bytes of name; "<missing>" when it cannot be read.
    std::string read(const std::string &name) const;
    bool exists(const std::string &name) const;
    // The names in the directory, sorted.
    std::vector<std::string> names() const;

    const std::string &root() const { return m_root; }

private:
    std::string m_root;
};

// A test with a fresh directory, a scripted asker and the program's globals as at start. Its
// saves keep their backups in a fresh state folder of their own (XDG_STATE_HOME is `state`).
class CoreTest : public ::testing::Test
{
protected:
    void SetUp() override;

    TempDir dir;
    TempDir state;
    ScriptedAsker ask;
};

// Runs body in a child process whose files may grow to at most limit bytes (a write past it
// fails as on a full disk, also for root); returns the child's exit status.
int runWithFileSizeLimit(long limit, const std::function<int()> &body);

// Switches the process to de_DE.UTF-8, as the desktop program's application object does
// with the user's locale; fails the test when the locale is not installed.
class GermanLocale
{
public:
    GermanLocale();
    ~GermanLocale();
};

// Takes the save log's lines while it lives (the default log is put back after).
class SaveLogCapture
{
public:
    SaveLogCapture();
    ~SaveLogCapture();
    SaveLogCapture(const SaveLogCapture &) = delete;
    SaveLogCapture &operator=(const SaveLogCapture &) = delete;

    const std::vector<std::string> &lines() const;
    void clear();
};

// The name of the backup a save in place of path keeps: its device and inode in hexadecimal.
std::string backupName(const std::string &path);

// The names in the program's own state folder below state (none when it does not exist).
std::vector<std::string> backupsIn(const TempDir &state);
