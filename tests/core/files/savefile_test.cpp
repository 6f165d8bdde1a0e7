#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <acl/libacl.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "core/files/file.h"
#include "core/files/savefile.h"
#include "core/include/global.h"
#include "tests/core/support.h"

namespace {

class SaveFileTest : public CoreTest
{
};

// The mask removes the file type bits from st_mode, so the result compares directly with a chmod
// value.
mode_t modeOf(const std::string &path)
{
    struct stat st;
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

struct stat statusOf(const std::string &path)
{
    struct stat st
    {
    };
    lstat(path.c_str(), &st);
    return st;
}

std::string aclText(const std::string &path, acl_type_t type = ACL_TYPE_ACCESS)
{
    acl_t acl = acl_get_file(path.c_str(), type);
    if (!acl)
        return "<no ACL>";
    char *text = acl_to_any_text(acl, nullptr, ',', 0);
    const std::string result = text ? text : "<no text>";
    acl_free(text);
    acl_free(acl);
    return result;
}

void setAcl(const std::string &path, const char *text, acl_type_t type = ACL_TYPE_ACCESS)
{
    acl_t acl = acl_from_text(text);
    ASSERT_NE(acl, nullptr) << text;
    ASSERT_EQ(acl_set_file(path.c_str(), type, acl), 0) << text << ": " << std::strerror(errno);
    acl_free(acl);
}

std::string xattrOf(const std::string &path, const char *name)
{
    char value[256];
    const ssize_t n = lgetxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(n));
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

    // A new file has no old bits to keep, so the umask decides: 0666 without 027 is 0640. The
    // umask holds for the whole process and is put back before the check.
    const mode_t old = umask(027);
    EXPECT_EQ(writeWholeFile(dir.path("fresh.PT7").c_str(), "x"), SaveStatus::Saved);
    umask(old);
    EXPECT_EQ(modeOf(dir.path("fresh.PT7")), 0640u);
}

TEST_F(SaveFileTest, FollowsASymbolicLinkAndKeepsIt)
{
    std::filesystem::create_directory(dir.path("real"));
    dir.write("real/pay.PT7", "old");
    // The link's target is relative to the link's own folder, not to the working directory, and
    // must be resolved that way. A rename onto the link itself would replace it with a plain file
    // and leave real/pay.PT7 old.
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
    // The two links point at each other, so following them must end in an error and not go on for
    // good.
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
        const bool asked =
                childAsk.shown == std::vector<std::string> { "Error saving file, retry ?" };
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

// Each way a save can go says so in the save log: a new file, a replacement, or in place
// with the backup it kept; a backup is gone once the save is done.
TEST_F(SaveFileTest, EachWayOfASaveIsLogged)
{
    SaveLogCapture log;
    const std::string fresh = dir.path("new.PT7");
    const std::string old = dir.write("old.PT7", "old");
    const std::string linked = dir.write("linked.PT7", "old");
    ASSERT_EQ(link(linked.c_str(), dir.path("other.PT7").c_str()), 0);
    const std::string backup = state.path("tolvane/" + backupName(linked));

    EXPECT_EQ(writeWholeFile(fresh.c_str(), "one"), SaveStatus::Saved);
    EXPECT_EQ(writeWholeFile(old.c_str(), "two"), SaveStatus::Saved);
    EXPECT_EQ(writeWholeFile(linked.c_str(), "three"), SaveStatus::Saved);
    EXPECT_EQ(writeWholeFile(dir.path("none/x.PT7").c_str(), "four"), SaveStatus::CannotCreate);
    EXPECT_EQ(
            log.lines(),
            (std::vector<std::string> {
                    "save " + fresh + ": a new file",
                    "save " + old + ": replaced by a new file renamed over it",
                    "save " + linked
                            + ": in place (the file has 2 hard links), the old bytes kept in "
                            + backup + " until written",
                    "save " + dir.path("none/x.PT7")
                            + ": not saved: its folder does not exist (No such file or directory)",
            }));
    EXPECT_EQ(dir.read("new.PT7"), "one");
    EXPECT_EQ(dir.read("old.PT7"), "two");
    EXPECT_EQ(dir.read("linked.PT7"), "three");
    EXPECT_EQ(dir.read("other.PT7"), "three");
    EXPECT_EQ(statusOf(linked).st_ino, statusOf(dir.path("other.PT7")).st_ino);
    EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
    EXPECT_EQ(dir.names(),
              (std::vector<std::string> { "linked.PT7", "new.PT7", "old.PT7", "other.PT7" }));
}

// A save never writes into what is no regular file: a FIFO stays a FIFO (and nobody waits
// on it), a socket stays a socket, a device is not opened.
TEST_F(SaveFileTest, RefusesWhatIsNoRegularFile)
{
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0644), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, dir.path("socket").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    for (const std::string &path :
         { dir.path("fifo"), dir.path("socket"), std::string("/dev/null") }) {
        SCOPED_TRACE(path);
        std::string reason;
        EXPECT_EQ(writeWholeFile(path.c_str(), "bytes", &reason), SaveStatus::CannotCreate);
        EXPECT_EQ(reason, "it is not a regular file");
    }
    close(listener);
    EXPECT_TRUE(S_ISFIFO(statusOf(dir.path("fifo")).st_mode));
    EXPECT_TRUE(S_ISSOCK(statusOf(dir.path("socket")).st_mode));
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
    EXPECT_EQ(dir.names(), (std::vector<std::string> { "fifo", "socket" }));
}

// A new file's mode is the kernel's: the umask narrows 0666, or a folder's default ACL takes
// its place. The umask itself stays as it was.
TEST_F(SaveFileTest, ANewFileGetsTheFoldersDefaultAcl)
{
    std::filesystem::create_directory(dir.path("shared"));
    setAcl(dir.path("shared"), "u::rwx,g::rwx,o::---", ACL_TYPE_DEFAULT);
    const mode_t before = umask(077);
    EXPECT_EQ(writeWholeFile(dir.path("shared/new.PT7").c_str(), "x"), SaveStatus::Saved);
    EXPECT_EQ(writeWholeFile(dir.path("plain.PT7").c_str(), "x"), SaveStatus::Saved);
    EXPECT_EQ(umask(before), 077u);
    EXPECT_EQ(modeOf(dir.path("shared/new.PT7")), 0660u);
    EXPECT_EQ(modeOf(dir.path("plain.PT7")), 0600u);
}

// A replaced file keeps its ACL, its user extended attributes, its mode bits (the set-group-id
// bit included) and, where the process may set them (as root), its owner and group.
TEST_F(SaveFileTest, AReplacedFileKeepsWhoMayUseIt)
{
    const std::string path = dir.write("team.PT7", "old");
    chmod(path.c_str(), 02640);
    setAcl(path, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::---");
    ASSERT_EQ(setxattr(path.c_str(), "user.note", "kept", 4, 0), 0) << std::strerror(errno);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(path.c_str(), 54321, 54322), 0);
    }
    const struct stat before = statusOf(path);
    const std::string acl = aclText(path);
    ASSERT_EQ(acl, "user::rw-,user:nobody:rw-,group::r--,mask::rw-,other::---");

    SaveLogCapture log;
    EXPECT_EQ(writeWholeFile(path.c_str(), "new"), SaveStatus::Saved);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "save " + path
                                         + ": replaced by a new file renamed over it" });
    const struct stat after = statusOf(path);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(aclText(path), acl);
    EXPECT_EQ(xattrOf(path, "user.note"), "kept");
    EXPECT_EQ(dir.read("team.PT7"), "new");
}

// Names near the system's limit of 255 bytes and paths near its 4,096 save and read as short
// ones do, a W-2 file with its list file included.
TEST_F(SaveFileTest, LongestNamesAndPathsSave)
{
    // Folders of 200 bytes, the last cut so that the document's path has 4,095 bytes.
    const std::string name = std::string(251, 'w') + ".PT7";
    std::string folder = dir.root();
    while (folder.size() + 1 + 200 + 1 + name.size() <= 4095) {
        folder += "/" + std::string(200, 'd');
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0) << folder.size();
    }
    const std::size_t rest = 4095 - folder.size() - 2 - name.size();
    folder += "/" + std::string(rest, 'e');
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/" + name;
    ASSERT_EQ(path.size(), 4095u);

    V[0] = 40.0;
    EXPECT_EQ(File(1, path.c_str(), 1, ask), 1);
    V[0] = 0.0;
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 1);
    EXPECT_EQ(V[0], 40.0);
    EXPECT_EQ(File(1, path.c_str(), 1, ask), 1); // replaced, the temporary's name short

    std::strcpy(TW2TransferBuffer.Emp_Name, "LONG");
    std::strcpy(FLDB.FileList[0], "jan.pt7");
    EXPECT_EQ(File(1, path.c_str(), 2, ask), 1);
    std::memset(&FLDB, 0, sizeof FLDB);
    EXPECT_EQ(File(0, path.c_str(), 1, ask), 2);
    EXPECT_STREQ(FLDB.FileList[0], "jan.pt7");
    EXPECT_EQ(ask.shown, std::vector<std::string> {});
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string> { std::string(251, 'w') + ".PT7",
                                          std::string(251, 'w') + ".pfl" }));

    // Past the system's own limit a path still saves name by name, and Save As still asks
    // before it replaces a file there.
    const std::string deeper(255, 'f');
    const int parent = open(folder.c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(parent, 0);
    ASSERT_EQ(mkdirat(parent, deeper.c_str(), 0755), 0);
    const std::string beyond = folder + "/" + deeper + "/" + name;
    ASSERT_GT(beyond.size(), 4096u);
    ask = ScriptedAsker();
    EXPECT_EQ(File(1, beyond.c_str(), 1, ask), 1);
    EXPECT_EQ(File(2, beyond.c_str(), 1, ask), 0);
    EXPECT_EQ(ask.shown, std::vector<std::string> { MsgFileExists });
    V[0] = 0.0;
    EXPECT_EQ(File(0, beyond.c_str(), 1, ask), 1);
    EXPECT_EQ(V[0], 40.0);
    // Removed here: the test folder's own removal goes by whole paths.
    const int inner = openat(parent, deeper.c_str(), O_PATH | O_DIRECTORY);
    EXPECT_EQ(unlinkat(inner, name.c_str(), 0), 0);
    EXPECT_EQ(unlinkat(parent, deeper.c_str(), AT_REMOVEDIR), 0);
    close(inner);
    close(parent);
}

// A W-2 file whose list file's name would pass 255 bytes is refused before either file is
// written; one whose list name just fits is saved.
TEST_F(SaveFileTest, AW2FileWhoseListNameCannotBeIsRefused)
{
    const std::string reason =
            "the name of its list file would be longer than the 255 bytes a name may have";
    for (const std::string &name : { std::string(252, 'w') + ".w2", std::string(252, 'w') }) {
        SCOPED_TRACE(name.size());
        ask = ScriptedAsker();
        ask.answers = { Answer::Ok, Answer::Cancel };
        EXPECT_EQ(File(1, dir.path(name).c_str(), 2, ask), 0);
        EXPECT_EQ(ask.shown, (std::vector<std::string> { MsgSaveError, MsgSaveError }));
        EXPECT_EQ(ask.reasons, (std::vector<std::string> { reason, reason }));
        EXPECT_EQ(ask.files[0], dir.path(name));
        EXPECT_EQ(dir.names(), std::vector<std::string> {});
    }
    ask = ScriptedAsker();
    EXPECT_EQ(File(1, dir.path(std::string(251, 'w') + ".w2").c_str(), 2, ask), 1);
    EXPECT_EQ(ask.shown, std::vector<std::string> {});
    EXPECT_EQ(dir.names(),
              (std::vector<std::string> { std::string(251, 'w') + ".pfl",
                                          std::string(251, 'w') + ".w2" }));
}

// A save in place stopped in the middle of writing the file: a child writes 100,000 bytes
// over it in place and is killed by the kernel (SIGXFSZ) at byte 50,000, past its backup.
class InterruptedSaveTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        path = dir.write("jan.PT7", oldBytes);
        ASSERT_EQ(link(path.c_str(), dir.path("feb.PT7").c_str()), 0);
        backup = state.path("tolvane/" + backupName(path));
        const pid_t child = fork();
        if (child == 0) {
            struct rlimit limit
            {
                50000, 50000
            };
            setrlimit(RLIMIT_FSIZE, &limit);
            (void)writeWholeFile(path.c_str(), newBytes);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
        ASSERT_EQ(dir.read("jan.PT7").size(), 50000u);
        ASSERT_EQ(backupsIn(state), std::vector<std::string> { backupName(path) });
    }

    void expectBytes(const std::string &bytes)
    {
        EXPECT_EQ(dir.read("jan.PT7"), bytes);
        EXPECT_EQ(dir.read("feb.PT7"), bytes);
        EXPECT_EQ(statusOf(path).st_nlink, 2u);
    }

    const std::string oldBytes = "tolvane  1.000000 2.000000 ";
    const std::string newBytes = std::string(100000, 'n');
    std::string path;
    std::string backup;
};

TEST_F(InterruptedSaveTest, TheNextStartPutsTheOldBytesBack)
{
    SaveLogCapture log;
    RestoreInterruptedSaves();
    expectBytes(oldBytes);
    EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "restore " + path
                                         + ": the old bytes of an interrupted save put back from "
                                         + backup });
    RestoreInterruptedSaves();
    expectBytes(oldBytes);
}

// The next save of the file puts the old bytes back first: one that fails then leaves them,
// as the interrupted save should have; one that succeeds leaves its own.
TEST_F(InterruptedSaveTest, TheNextSaveOfTheFilePutsTheOldBytesBack)
{
    SaveLogCapture log;
    setSaveSpaceForTesting(2);
    std::string reason;
    EXPECT_EQ(writeWholeFile(dir.path("feb.PT7").c_str(), "later", &reason),
              SaveStatus::WriteFailed);
    setSaveSpaceForTesting(-1);
    EXPECT_EQ(reason, "the disk is full (No space left on device)");
    expectBytes(oldBytes);
    EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0],
              "restore " + dir.path("feb.PT7")
                      + ": the old bytes of an interrupted save put back from " + backup);

    EXPECT_EQ(writeWholeFile(path.c_str(), "later"), SaveStatus::Saved);
    expectBytes("later");
}

// A save that wrote all its bytes but was killed before it removed its backup: its bytes
// stay, the backup goes.
TEST_F(InterruptedSaveTest, AFinishedSaveKeepsItsBytes)
{
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file << newBytes;
    }
    SaveLogCapture log;
    RestoreInterruptedSaves();
    expectBytes(newBytes);
    EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "restore " + path + ": the interrupted save had finished; "
                                         + backup + " removed" });
}

// A backup locked by a save that is still running is left to it; a backup being written by
// a process that died is removed.
TEST_F(InterruptedSaveTest, ABackupInUseIsLeftAlone)
{
    {
        const int held = open(backup.c_str(), O_RDONLY);
        ASSERT_EQ(flock(held, LOCK_EX), 0);
        RestoreInterruptedSaves();
        EXPECT_EQ(dir.read("jan.PT7").size(), 50000u);
        EXPECT_EQ(backupsIn(state), std::vector<std::string> { backupName(path) });
        close(held);
    }
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string abandoned = "." + std::to_string(gone) + "-abcdef";
    state.write("tolvane/" + abandoned, "half a backup");
    RestoreInterruptedSaves();
    expectBytes(oldBytes);
    EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
}

} // namespace
