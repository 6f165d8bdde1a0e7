/*
 * Gives the core tests a controlled world: scripted answers, temporary directories, fresh globals,
 * a file size limit, a German locale and a captured save log. CoreTest's SetUp resets the globals
 * and points the state directory at a temporary one before each test. Captured log lines live in
 * one static list, so two captures at a time would mix.
 */
#include "tests/core/support.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/file.h"
#include "core/files/savefile.h"
#include "core/include/global.h"

// The message is recorded before an answer is chosen, so unscripted questions show up too; they
// count as dismissed.
Answer ScriptedAsker::answer(const Message &message)
{
    shown.emplace_back(message.text);
    files.emplace_back(message.file);
    reasons.emplace_back(message.reason);
    if (answers.empty())
        return dismissed(message.buttons);
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

// ASSERT needs a void function and leaves only this one, so the caller runs on after a failure.
void OwnListFile(const std::string &path)
{
    std::string bytes;
    ASSERT_TRUE(ReadDocumentBytes(path.c_str(), bytes)) << path;
    FLDBOrigin = ListFileIdentity(path, bytes);
    ASSERT_TRUE(FLDBOrigin.known) << path;
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs a writable string.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    m_root = pattern;
}

TempDir::~TempDir()
{
    // Errors go into ec because a destructor must not throw. Owner rights come back first, as a
    // test may have removed them.
    std::error_code ec;
    std::filesystem::permissions(m_root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_root, ec);
}

std::string TempDir::path(const std::string &name) const
{
    return m_root + "/" + name;
}

std::string TempDir::write(const std::string &name, const std::string &bytes) const
{
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
    return path(name);
}

std::string TempDir::read(const std::string &name) const
{
    std::ifstream in(path(name), std::ios::binary);
    // Keeps a missing file apart from an empty one.
    if (!in)
        return "<missing>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempDir::exists(const std::string &name) const
{
    std::error_code ec;
    // Does not follow links, so a dangling link exists.
    return std::filesystem::exists(std::filesystem::symlink_status(path(name), ec));
}

std::vector<std::string> TempDir::names() const
{
    std::vector<std::string> result;
    for (const auto &entry : std::filesystem::directory_iterator(m_root))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

void CoreTest::SetUp()
{
    ResetGlobals();
    setenv("XDG_STATE_HOME", state.root().c_str(), 1);
}

int runWithFileSizeLimit(long limit, const std::function<int()> &body)
{
    const pid_t child = fork();
    // The limit binds the child alone. Ignoring SIGXFSZ makes an oversized write fail instead of
    // killing the process, and _exit skips the parent's cleanup. Death by signal 9 returns 137.
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit r = { static_cast<rlim_t>(limit), static_cast<rlim_t>(limit) };
        setrlimit(RLIMIT_FSIZE, &r);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

GermanLocale::GermanLocale()
{
    const char *set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_NE(set, nullptr) << "the de_DE.UTF-8 locale is not installed (scripts/deps makes it)";
    if (set) {
        EXPECT_EQ(std::localeconv()->decimal_point, std::string(","));
    }
}

GermanLocale::~GermanLocale()
{
    std::setlocale(LC_ALL, "C");
}

namespace {

std::vector<std::string> &savedLines()
{
    static std::vector<std::string> lines;
    return lines;
}

void keepLine(const std::string &line)
{
    savedLines().push_back(line);
}

} // namespace

SaveLogCapture::SaveLogCapture()
{
    savedLines().clear();
    setSaveLog(keepLine);
}

SaveLogCapture::~SaveLogCapture()
{
    setSaveLog(nullptr);
}

const std::vector<std::string> &SaveLogCapture::lines() const
{
    // This is the live list: later saves and clear() change it.
    return savedLines();
}

void SaveLogCapture::clear()
{
    savedLines().clear();
}

std::string backupName(const std::string &path)
{
    struct stat st
    {
    };
    stat(path.c_str(), &st);
    char name[64];
    // Device and inode in hex: device 2049, inode 255 gives "801-ff".
    std::snprintf(name, sizeof name, "%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return name;
}

std::vector<std::string> backupsIn(const TempDir &state)
{
    std::vector<std::string> result;
    std::error_code ec;
    // With ec, a missing directory yields an empty list instead of an exception.
    for (const auto &entry : std::filesystem::directory_iterator(state.path("tolvane"), ec))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}
