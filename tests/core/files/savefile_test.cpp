#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/file.h"
#include "core/files/savefile.h"
#include "core/include/global.h"
#include "tests/core/support.h"

namespace {

class SaveFileTest : public CoreTest
{
};

mode_t modeOf(const std::string &path)
{
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST_F(SaveFileTest, ReplacesTheFileAndLeavesNothingBeside)
{
    const std::string path = dir.write("a.PT7", "old");
    EXPECT_EQ(writeWholeFile(path.c_str(), "new bytes"), SaveStatus::Saved);
    EXPECT_EQ(dir.read("a.PT7"), "new bytes");
    EXPECT_EQ(dir.names(), std::vector<std::string> { "a.PT7" });
}

TEST_F(SaveFileTest, KeepsTheOldFilesPermissionBits)
{
    const std::string path = dir.write("a.PT7", "old");
    chmod(path.c_str(), 0640);
    EXPECT_EQ(writeWholeFile(path.c_str(), "new"), SaveStatus::Saved);
    EXPECT_EQ(modeOf(path), 0640u);

    const mode_t old = umask(027);
    EXPECT_EQ(writeWholeFile(dir.path("fresh.PT7").c_str(), "x"), SaveStatus::Saved);
    umask(old);
    EXPECT_EQ(modeOf(dir.path("fresh.PT7")), 0640u);
}

TEST_F(SaveFileTest, FollowsASymbolicLinkAndKeepsIt)
{
    std::filesystem::create_directory(dir.path("real"));
    dir.write("real/pay.PT7", "old");
    std::filesystem::create_symlink("real/pay.PT7", dir.path("link.PT7"));
    EXPECT_EQ(writeWholeFile(dir.path("link.PT7").c_str(), "new"), SaveStatus::Saved);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("link.PT7")));
    EXPECT_EQ(dir.read("real/pay.PT7"), "new");
    EXPECT_EQ(dir.names(), (std::vector<std::string> { "link.PT7", "real" }));

    // A dangling link gets its target made.
    std::filesystem::create_symlink("real/later.PT7", dir.path("dangling.PT7"));
    EXPECT_EQ(writeWholeFile(dir.path("dangling.PT7").c_str(), "made"), SaveStatus::Saved);
    EXPECT_EQ(dir.read("real/later.PT7"), "made");
}

TEST_F(SaveFileTest, RefusesDirectoriesAndLinkLoops)
{
    std::filesystem::create_directory(dir.path("folder"));
    std::filesystem::create_symlink("loop2", dir.path("loop1"));
    std::filesystem::create_symlink("loop1", dir.path("loop2"));
    EXPECT_EQ(writeWholeFile(dir.path("folder").c_str(), "x"), SaveStatus::CannotCreate);
    EXPECT_EQ(writeWholeFile(dir.path("loop1").c_str(), "x"), SaveStatus::CannotCreate);
    EXPECT_EQ(writeWholeFile(dir.path("none/x").c_str(), "x"), SaveStatus::CannotCreate);
    EXPECT_EQ(dir.names(), (std::vector<std::string> { "folder", "loop1", "loop2" }));
}

// A full disk in the middle of a save: the old file stays whole, no temporary file is
// left, and the user is asked "Error saving file, retry ?".
TEST_F(SaveFileTest, AFullDiskLeavesTheOldFileWhole)
{
    const std::string path = dir.write("w.PT7", "tolvane  1.000000 ");
    const std::string old = dir.read("w.PT7");
    const int status = runWithFileSizeLimit(100, [&] {
        for (double &v : V)
            v = 123456.5;
        ScriptedAsker childAsk;
        const int written = File(1, path.c_str(), 1, childAsk);
        const bool asked = childAsk.shown == std::vector<std::string> { "Error saving file, retry ?" };
        return written == 0 && asked ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.read("w.PT7"), old);
    EXPECT_EQ(dir.names(), std::vector<std::string> { "w.PT7" });
}

TEST_F(SaveFileTest, AFullDiskDuringAW2SaveKeepsTheOldW2File)
{
    const std::string path = dir.write("w2.PT7", "tolvanew2 old");
    OwnListFile(dir.write("w2.pfl", "OLD.PT7 "));
    // Room for the list (8 bytes) but not for the 460 bytes of the W-2 file.
    const int status = runWithFileSizeLimit(200, [&] {
        std::strcpy(FLDB.FileList[0], "NEW.PT7");
        std::strcpy(TW2TransferBuffer.Emp_Name, "NEW");
        ScriptedAsker childAsk;
        childAsk.answers = { Answer::Cancel };
        return File(1, path.c_str(), 2, childAsk) == 0 && childAsk.shown.size() == 1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.read("w2.PT7"), "tolvanew2 old");
    EXPECT_EQ(dir.read("w2.pfl"), "NEW.PT7 "); // the new list beside the old file
    EXPECT_EQ(dir.names(), (std::vector<std::string> { "w2.PT7", "w2.pfl" }));
}

} // namespace
