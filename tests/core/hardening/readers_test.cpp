#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/core/support.h"

#include "core/calc/calc.h"
#include "core/files/file.h"
#include "core/include/global.h"

namespace {

// A path no reader can read as a document. Most are made under the given name in a fresh
// directory (`named`); the others are paths of their own.
struct OddFileCase
{
    const char *name;
    bool named;
    std::function<std::string(const TempDir &, const std::string &)> make;
};

const OddFileCase oddFiles[] = {
    { "a file that is not there", true,
      [](const TempDir &dir, const std::string &name) { return dir.path(name); } },
    { "a directory in place of a file", true,
      [](const TempDir &dir, const std::string &name) {
          mkdir(dir.path(name).c_str(), 0755);
          return dir.path(name);
      } },
    { "a symbolic link loop", true,
      [](const TempDir &dir, const std::string &name) {
          EXPECT_EQ(symlink((name + ".loop").c_str(), dir.path(name).c_str()), 0);
          EXPECT_EQ(symlink(name.c_str(), dir.path(name + ".loop").c_str()), 0);
          return dir.path(name);
      } },
    { "a link whose target vanished", true,
      [](const TempDir &dir, const std::string &name) {
          EXPECT_EQ(symlink("deleted.pt7", dir.path(name).c_str()), 0);
          return dir.path(name);
      } },
    { "a FIFO nobody writes to", true,
      [](const TempDir &dir, const std::string &name) {
          mkfifo(dir.path(name).c_str(), 0644);
          return dir.path(name);
      } },
    { "a device without end", false,
      [](const TempDir &, const std::string &) { return std::string("/dev/zero"); } },
    { "a path through a file", false,
      [](const TempDir &dir, const std::string &) { return dir.write("f", "x") + "/jan.pt7"; } },
    { "an empty path", false, [](const TempDir &, const std::string &) { return std::string(); } },
};

class OddFileTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        V[0] = 40.0;
        std::strcpy(TW2TransferBuffer.Emp_Name, "KEPT");
        std::strcpy(FLDB.FileList[0], "kept.pt7");
    }

    void expectNothingChanged()
    {
        EXPECT_EQ(V[0], 40.0);
        EXPECT_STREQ(TW2TransferBuffer.Emp_Name, "KEPT");
        EXPECT_STREQ(FLDB.FileList[0], "kept.pt7");
        EXPECT_EQ(FLDB.FileList[1][0], '\0');
    }
};

} // namespace

// Open and the W-2 totals' reader ask "Error opening file, retry ?" at once, never crash or
// wait; Cancel gives up, OK tries again and asks again while the file stays unreadable.
TEST_F(OddFileTest, ReadersAskToRetryAndGiveUpOnCancel)
{
    using Reader = int (*)(const char *, Asker &);
    const std::pair<const char *, Reader> readers[] = {
        { "File", [](const char *path, Asker &a) { return File(0, path, 1, a); } },
        { "ReadPayFile", [](const char *path, Asker &a) { return ReadPayFile(path, a); } },
    };
    for (const OddFileCase &c : oddFiles) {
        TempDir fresh;
        const std::string path = c.make(fresh, "jan.pt7");
        for (const auto &[reader, read] : readers) {
            SCOPED_TRACE(std::string(c.name) + ", " + reader);
            ScriptedAsker cancel;
            cancel.answers = { Answer::Cancel };
            EXPECT_EQ(read(path.c_str(), cancel), 0);
            EXPECT_EQ(cancel.shown, std::vector<std::string> { MsgOpenError });

            ScriptedAsker retry;
            retry.answers = { Answer::Ok, Answer::Cancel };
            EXPECT_EQ(read(path.c_str(), retry), 0);
            EXPECT_EQ(retry.shown, (std::vector<std::string> { MsgOpenError, MsgOpenError }));
            expectNothingChanged();
        }
    }
}

// A file the user may not read: the same question. Root reads any file, so the reader runs
// as an unprivileged user in a child process.
TEST_F(OddFileTest, UnreadableFileAsksToRetry)
{
    const std::string path = dir.write("jan.pt7", "tolvane  1.000000 ");
    chmod(dir.root().c_str(), 0755);
    chmod(path.c_str(), 0200);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(2);
        ScriptedAsker retry;
        retry.answers = { Answer::Ok, Answer::Cancel };
        const bool ok = File(0, path.c_str(), 1, retry) == 0
                && retry.shown == std::vector<std::string> { MsgOpenError, MsgOpenError }
                && V[0] == 40.0;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file that vanished and comes back before the user answers OK is read on the retry.
TEST_F(OddFileTest, FileBackBeforeTheRetryIsRead)
{
    class PutBackAndRetry final : public Asker
    {
    public:
        explicit PutBackAndRetry(const TempDir &dir)
            : m_dir(dir)
        {
        }
        Answer answer(const Message &message) override
        {
            shown.emplace_back(message.text);
            m_dir.write("jan.pt7", "tolvane  12.500000 ");
            return Answer::Ok;
        }
        std::vector<std::string> shown;

    private:
        const TempDir &m_dir;
    } putBack(dir);

    EXPECT_EQ(File(0, dir.path("jan.pt7").c_str(), 1, putBack), 1);
    EXPECT_EQ(putBack.shown, std::vector<std::string> { MsgOpenError });
    EXPECT_EQ(V[0], 12.5);
}

// The list file beside a W-2 file is read only when it is a readable regular file; anything
// else leaves the list as it was, without a question and without waiting.
TEST_F(OddFileTest, OddListFileLeavesTheListAsItWas)
{
    for (const OddFileCase &c : oddFiles) {
        if (!c.named)
            continue;
        SCOPED_TRACE(c.name);
        TempDir fresh;
        // The odd file takes the list file's name, the W-2 file stands beside it.
        c.make(fresh, "form.pfl");
        fresh.write("form.w2", "tolvanew2 " + std::string(450, ' '));
        std::strcpy(TW2TransferBuffer.Emp_Name, "KEPT");

        ScriptedAsker quiet;
        EXPECT_EQ(File(0, fresh.path("form.w2").c_str(), 1, quiet), 2);
        EXPECT_EQ(quiet.shown, std::vector<std::string> {});
        EXPECT_STREQ(FLDB.FileList[0], "kept.pt7");
    }
}

// The W-2 totals over a list of odd files: each is skipped after its question, nothing is
// added, and the pay file among them still counts.
TEST_F(OddFileTest, W2TotalsSkipOddFiles)
{
    std::memset(&FLDB, 0, sizeof FLDB);
    int k = 0;
    std::vector<std::unique_ptr<TempDir>> dirs;
    for (const OddFileCase &c : oddFiles) {
        dirs.push_back(std::make_unique<TempDir>());
        const std::string path = c.make(*dirs.back(), "jan.pt7");
        if (path.empty() || path.size() > 80)
            continue;
        std::strcpy(FLDB.FileList[k++], path.c_str());
    }
    std::string pay = "tolvane  ";
    for (int i = 0; i < 29; ++i)
        pay += i == 24 ? "500.000000 " : "0.000000 ";
    std::strcpy(FLDB.FileList[k++], dir.write("jan.pt7", pay).c_str());

    CalcW2(ask);
    EXPECT_EQ(ask.shown, std::vector<std::string>(static_cast<std::size_t>(k - 1), MsgOpenError));
    EXPECT_EQ(TGross, 500.0);
}
