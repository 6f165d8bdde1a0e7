#include <climits>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/core/support.h"

#include "core/files/file.h"
#include "core/include/global.h"

namespace {

std::string linkTarget(const std::string &path)
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string("<no link>") : std::string(buffer, static_cast<std::size_t>(n));
}

mode_t modeOf(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class LinkSaveTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        V[0] = 40.0;
        newBytes = PayFileBytes(V);
        mkdir(dir.path("docs").c_str(), 0755);
    }
    std::string newBytes;
};

struct LinkCase
{
    const char *name;
    const char *link; // the link saved through, in dir
    const char *points; // what it points to, as written in the link
    const char *target; // the file that must hold the document, in dir
};

const LinkCase links[] = {
    { "a relative link", "jan.pt7", "docs/real.pt7", "docs/real.pt7" },
    { "a link into a directory above", "docs/up.pt7", "../real.pt7", "real.pt7" },
    { "a chain of two links", "jan.pt7", "docs/next.pt7", "docs/real.pt7" },
};

} // namespace

// A save through a symbolic link replaces the file it ends in and keeps the link, whether
// the target existed or not; no temporary file is left in either directory.
TEST_F(LinkSaveTest, SaveThroughALinkReplacesItsTarget)
{
    for (const LinkCase &c : links) {
        for (const bool targetExists : { true, false }) {
            SCOPED_TRACE(std::string(c.name) + (targetExists ? ", old target" : ", no target"));
            TempDir fresh;
            mkdir(fresh.path("docs").c_str(), 0755);
            if (std::strcmp(c.name, "a chain of two links") == 0) {
                ASSERT_EQ(symlink("real.pt7", fresh.path("docs/next.pt7").c_str()), 0);
            }
            ASSERT_EQ(symlink(c.points, fresh.path(c.link).c_str()), 0);
            if (targetExists)
                fresh.write(c.target, "old contents");

            EXPECT_EQ(File(1, fresh.path(c.link).c_str(), 1, ask), 1);
            EXPECT_EQ(ask.shown, std::vector<std::string> {});
            EXPECT_EQ(linkTarget(fresh.path(c.link)), c.points);
            EXPECT_EQ(fresh.read(c.target), newBytes);
            for (const std::string &name : fresh.names())
                EXPECT_NE(name[0], '.') << name;
        }
    }
}

// A save keeps the old file's permission bits, and a new file gets those of the umask.
TEST_F(LinkSaveTest, SaveKeepsThePermissionBits)
{
    for (const mode_t mode : { 0600, 0640, 0644, 0604, 0664, 0755, 0700 }) {
        SCOPED_TRACE(mode);
        const std::string path = dir.write("jan.pt7", "old contents");
        chmod(path.c_str(), mode);
        EXPECT_EQ(File(1, path.c_str(), 1, ask), 1);
        EXPECT_EQ(modeOf(path), mode);
        EXPECT_EQ(dir.read("jan.pt7"), newBytes);
    }
    for (const mode_t mask : { 022, 077, 002 }) {
        SCOPED_TRACE(mask);
        const std::string path = dir.path("new" + std::to_string(mask) + ".pt7");
        const mode_t before = umask(mask);
        EXPECT_EQ(File(1, path.c_str(), 1, ask), 1);
        umask(before);
        EXPECT_EQ(modeOf(path), 0666 & ~mask);
    }
}

// A link followed to its target keeps the target's bits, not the link's.
TEST_F(LinkSaveTest, SaveThroughALinkKeepsTheTargetsBits)
{
    const std::string target = dir.write("docs/real.pt7", "old contents");
    chmod(target.c_str(), 0640);
    ASSERT_EQ(symlink("docs/real.pt7", dir.path("jan.pt7").c_str()), 0);
    EXPECT_EQ(File(1, dir.path("jan.pt7").c_str(), 1, ask), 1);
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(linkTarget(dir.path("jan.pt7")), "docs/real.pt7");
}

// Paths no save can write: the user is told, nothing is made or changed.
TEST_F(LinkSaveTest, SaveToAPathThatCannotHoldAFileAsksToRetry)
{
    ASSERT_EQ(symlink("loop.b", dir.path("loop.a").c_str()), 0);
    ASSERT_EQ(symlink("loop.a", dir.path("loop.b").c_str()), 0);
    const std::pair<const char *, std::string> paths[] = {
        { "a directory", dir.path("docs") },
        { "a symbolic link loop", dir.path("loop.a") },
        { "a directory that is not there", dir.path("nowhere/jan.pt7") },
        { "a path ending in a slash", dir.path("docs") + "/" },
        { "an empty path", "" },
    };
    for (const auto &[name, path] : paths) {
        SCOPED_TRACE(name);
        ask.shown.clear();
        ask.answers = { Answer::Ok, Answer::Cancel };
        EXPECT_EQ(File(1, path.c_str(), 1, ask), 0);
        EXPECT_EQ(ask.shown, (std::vector<std::string> { MsgSaveError, MsgSaveError }));
        EXPECT_EQ(dir.names(), (std::vector<std::string> { "docs", "loop.a", "loop.b" }));
    }
}

// Any name the file system takes can be saved, the longest included: the temporary file
// beside it must not need a longer name than the document's own.
TEST_F(LinkSaveTest, SaveToTheLongestNamesWorks)
{
    for (const std::size_t length : { 5, 200, 247, 248, 251, 255 }) {
        SCOPED_TRACE(length);
        TempDir fresh;
        const std::string name = std::string(length - 4, 'n') + ".pt7";
        fresh.write(name, "old contents");
        ask.shown.clear();
        EXPECT_EQ(File(1, fresh.path(name).c_str(), 1, ask), 1);
        EXPECT_EQ(ask.shown, std::vector<std::string> {});
        EXPECT_EQ(fresh.read(name), newBytes);
        EXPECT_EQ(fresh.names(), std::vector<std::string> { name });
    }
}
