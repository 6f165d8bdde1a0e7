/*
 * Checks saving and reading where files, folders and links belong to different users. The parent,
 * running as root, lays out folders and files with exact owners and modes, then forks a child that
 * takes on a user's ids, or a mount namespace, and calls File or writeWholeFile there. A gtest
 * failure recorded in a child would not reach the parent, so findings come back as text through a
 * pipe, or as an exit status in the mount test. What a child changes in memory, such as V[0], ends
 * with it; the parent therefore judges the outcome by what is on disk.
 */
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <acl/libacl.h>
#include <grp.h>
#include <sched.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "tests/core/support.h"

#include "core/files/file.h"
#include "core/files/savefile.h"
#include "core/include/global.h"

// Two users of one machine, A and B, and a group both belong to. Only root can be them: the
// tests skip for any other user.
namespace {

constexpr uid_t UserA = 50001;
constexpr uid_t UserB = 50002;
// No process runs as this user; the id serves as a named entry in an ACL, to show that such an
// entry survives a save.
constexpr uid_t UserC = 50003;
// Differs from the users' own group numbers, so a child belongs to it only when asUser is given it
// in groups.
constexpr gid_t Team = 50100;

struct stat statusOf(const std::string &path)
{
    struct stat st
    {
    };
    // lstat describes a link itself rather than its target. If it fails, the zeroed struct is
    // returned, so a missing path reads as inode 0 and mode 0.
    lstat(path.c_str(), &st);
    return st;
}

std::string linkTarget(const std::string &path)
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length. The
    // target comes back as it was stored, not resolved.
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string("<no link>") : std::string(buffer, static_cast<std::size_t>(n));
}

std::string aclText(const std::string &path)
{
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return "<no ACL>";
    // Numeric ids make the text independent of the machine's user database: the entry for UserC
    // reads user:50003, whether or not that id has a name. The text is copied into result before
    // acl_free releases it.
    char *text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS);
    const std::string result = text ? text : "<no text>";
    acl_free(text);
    acl_free(acl);
    return result;
}

std::string xattrOf(const std::string &path, const char *name)
{
    char value[256];
    const ssize_t n = lgetxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(n));
}

// Runs body in a child process as uid (its group the same number, plus groups), its saves
// keeping their backups in its own state folder. Returns what body found wrong, "" for
// nothing.
std::string asUser(uid_t uid, std::vector<gid_t> groups, const std::string &stateFolder,
                   const std::function<std::string()> &body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    // The pipe has to exist before the fork so that both processes hold it. The child gets a copy
    // of the whole memory, which is why body can use variables captured by reference from the
    // test, and why its changes to them are not seen by the parent.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // groups was passed by value, so the caller's list does not grow. For B with { Team } the
        // child ends up with the groups 50100 and 50002.
        groups.push_back(uid);
        std::string found;
        // The order matters: groups first, then the group id, the user id last, because a process
        // that has given up root may no longer change its groups. Setting the real, effective and
        // saved ids together leaves no root id to return to, so the permission checks apply to
        // body as to an ordinary user.
        if (setgroups(groups.size(), groups.data()) != 0 || setresgid(uid, uid, uid) != 0
            || setresuid(uid, uid, uid) != 0)
            found = "cannot become user " + std::to_string(uid);
        else {
            // Set in the child alone; the parent's environment keeps its own value.
            setenv("XDG_STATE_HOME", stateFolder.c_str(), 1);
            found = body();
        }
        (void)!write(channel[1], found.data(), found.size());
        // Ends the child here, so it cannot return into the test and run the rest of it a second
        // time. Unlike exit, it runs no exit handlers or static destructors and flushes no copied
        // stdio buffers, which are the parent's business.
        _exit(0);
    }
    // Must come before the loop: read reports the end of the data only once no process holds the
    // write end, so with this copy open the parent would wait for ever.
    close(channel[1]);
    std::string found;
    char buffer[4096];
    // Reads to the end before waitpid. The other way round, a finding larger than the pipe's
    // buffer would block the child in write while the parent waited for it to exit.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        found.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashes in body sends nothing, which would look like success. The added text
    // makes the result differ from "", so the caller's comparison fails.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        found += " (the child ended with status " + std::to_string(status) + ")";
    return found;
}

// "" when actual is expected, else what differs.
template <typename T> std::string differs(const char *what, const T &actual, const T &expected)
{
    if (actual == expected)
        return "";
    // The trailing "; " lets callers append one result after another to a single string. T is
    // deduced from both values, so they must have the same type; that is why callers write
    // std::size_t(0) or wrap a literal in std::string.
    return std::string(what) + " differs; ";
}

std::string joined(const std::vector<std::string> &texts)
{
    // The brackets keep the borders between texts: { "a", "b" } gives "[a][b]" and { "ab" } gives
    // "[ab]". An empty list gives "" while a list of one empty text gives "[]", so one comparison
    // covers number and content.
    std::string all;
    for (const std::string &text : texts)
        all += "[" + text + "]";
    return all;
}

class UsersTest : public CoreTest
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "only root can act as two users";
        CoreTest::SetUp();
        // Users A and B need search permission on both roots to reach anything below them,
        // whatever the modes further down.
        chmod(dir.root().c_str(), 0755);
        chmod(users.root().c_str(), 0755);
        // Makes a private state folder for each user that will run a child, named by its number,
        // such as "50001". UserC needs none.
        for (const uid_t user : { UserA, UserB }) {
            const std::string folder = users.path(std::to_string(user));
            mkdir(folder.c_str(), 0700);
            ASSERT_EQ(chown(folder.c_str(), user, user), 0);
        }
    }

    std::string stateOf(uid_t user) const { return users.path(std::to_string(user)); }

    // A folder of dir with its owner, group and mode.
    std::string folder(const std::string &name, uid_t owner, gid_t group, mode_t mode) const
    {
        const std::string path = dir.path(name);
        mkdir(path.c_str(), 0700);
        EXPECT_EQ(chown(path.c_str(), owner, group), 0);
        // The mode is set last because mkdir's mode is cut by the umask and a change of owner may
        // clear set-id bits. Only then does a mode such as 01777 or 02775 stand exactly as asked.
        chmod(path.c_str(), mode);
        return path;
    }

    // A file of dir with its bytes, owner, group and mode.
    std::string file(const std::string &name, const std::string &bytes, uid_t owner, gid_t group,
                     mode_t mode) const
    {
        // Written by root and then handed over, so a test can put a file where its owner could not
        // create one, as in the folder "locked".
        const std::string path = dir.write(name, bytes);
        EXPECT_EQ(chown(path.c_str(), owner, group), 0);
        chmod(path.c_str(), mode);
        return path;
    }

    // Kept apart from dir, so the state folders do not appear where a test lists the names in dir.
    TempDir users;
};

} // namespace

// B plants links in a sticky folder that everyone may write, pointing at A's files: A's save,
// A's W-2 save (its list file), A's PDF and A's reading through them are refused with the
// link named, and A's files stay as they were. A link of A's own, or of the folder's owner,
// is followed there; elsewhere B's link is followed as any link is. The system's own link
// protection is not needed for this: it may be off.
TEST_F(UsersTest, AnotherUsersLinkInASharedFolderIsNotFollowed)
{
    // Sticky, writable by everyone and owned by root: a link in it may belong to the folder's
    // owner, to the user who saves, or to someone else, and the cases below cover all three.
    const std::string shared = folder("shared", 0, 0, 01777);
    folder("a", UserA, UserA, 0755);
    const std::string own = file("a/pay.pt7", "tolvane  1.000000 ", UserA, UserA, 0644);
    const std::string ownList = file("a/form.pfl", "jan.pt7 ", UserA, UserA, 0644);
    // The links are made in a child running as B because a link belongs to the user who creates
    // it. Made by the parent they would be root's, the folder owner's, and would be followed.
    const std::string planted = asUser(UserB, {}, stateOf(UserB), [&] {
        return symlink(own.c_str(), (shared + "/jan.pt7").c_str()) == 0
                        && symlink(ownList.c_str(), (shared + "/form.pfl").c_str()) == 0
                        && symlink(own.c_str(), (shared + "/page.pdf").c_str()) == 0
                ? ""
                : "B could not plant the links";
    });
    ASSERT_EQ(planted, "");

    const auto refusal = [&](const std::string &link) {
        return "the symbolic link " + link
                + " belongs to another user of a shared folder and is not followed";
    };
    EXPECT_EQ(asUser(UserA, {}, stateOf(UserA),
                     [&] {
                         std::string found;
                         // Differs from the 1.000000 in A's file, so a read that got through the
                         // link would show up in V[0] at the end of this child.
                         V[0] = 99.0;
                         ScriptedAsker save;
                         // In these calls the first argument of File is 1 to save and 0 to read,
                         // the third is 1 for the pay file and 2 for the W-2 file. A refused call
                         // returns 0, a successful save 1.
                         found += differs("the save's result",
                                          File(1, (shared + "/jan.pt7").c_str(), 1, save), 0);
                         found += differs("the save's messages", save.shown,
                                          std::vector<std::string> { MsgSaveError });
                         found += differs("the save's reason", joined(save.reasons),
                                          joined({ refusal(shared + "/jan.pt7") }));

                         ScriptedAsker w2;
                         // form.w2 itself is no link; nothing of that name exists yet. The refusal
                         // comes from form.pfl, the list file written along with it.
                         found += differs("the W-2 save's result",
                                          File(1, (shared + "/form.w2").c_str(), 2, w2), 0);
                         found += differs("the W-2 save's reason", joined(w2.reasons),
                                          joined({ refusal(shared + "/form.pfl") }));

                         std::string reason;
                         found += differs(
                                 "the PDF's result",
                                 writeWholeFile((shared + "/page.pdf").c_str(), "%PDF", &reason),
                                 SaveStatus::CannotCreate);
                         found +=
                                 differs("the PDF's reason", reason, refusal(shared + "/page.pdf"));

                         ScriptedAsker open;
                         found += differs("the read's result",
                                          File(0, (shared + "/jan.pt7").c_str(), 1, open), 0);
                         found += differs("the read's reason", joined(open.reasons),
                                          joined({ refusal(shared + "/jan.pt7") }));
                         found += differs("V", V[0], 99.0);
                         return found;
                     }),
              "");
    EXPECT_EQ(dir.read("a/pay.pt7"), "tolvane  1.000000 ");
    EXPECT_EQ(dir.read("a/form.pfl"), "jan.pt7 ");
    // The links must still be links. A save that replaced jan.pt7 with a new file would also leave
    // A's file unchanged, and the byte checks above would not notice.
    EXPECT_EQ(linkTarget(shared + "/jan.pt7"), own);
    EXPECT_EQ(linkTarget(shared + "/form.pfl"), ownList);
    // The refused list file must not leave a W-2 file behind without its list.
    EXPECT_FALSE(dir.exists("shared/form.w2"));

    // A's own link, the folder owner's link, and B's link in a folder without the sticky bit.
    const std::string open = folder("open", 0, 0, 0777);
    // Made by the parent, so it belongs to root, who owns the shared folder. Like the other two
    // links of this part it points at a name that does not exist yet, and the save through it has
    // to create the target.
    ASSERT_EQ(symlink(dir.path("a/byroot.pt7").c_str(), (shared + "/byroot.pt7").c_str()), 0);
    ASSERT_EQ(asUser(UserB, {}, stateOf(UserB),
                     [&] {
                         return symlink(dir.path("a/open.pt7").c_str(), (open + "/b.pt7").c_str())
                                         == 0
                                 ? ""
                                 : "B could not plant the link";
                     }),
              "");
    EXPECT_EQ(asUser(UserA, {}, stateOf(UserA),
                     [&] {
                         std::string found;
                         if (symlink(dir.path("a/mine.pt7").c_str(), (shared + "/mine.pt7").c_str())
                             != 0)
                             return std::string("A could not make a link");
                         // One asker serves the three saves, so the single count of messages at
                         // the end covers them all.
                         ScriptedAsker save;
                         found += differs("A's link",
                                          File(1, (shared + "/mine.pt7").c_str(), 1, save), 1);
                         found += differs("the owner's link",
                                          File(1, (shared + "/byroot.pt7").c_str(), 1, save), 1);
                         // This folder is as writable as the shared one but has no sticky bit, and
                         // B's link in it is followed.
                         found += differs("a link outside a sticky folder",
                                          File(1, (open + "/b.pt7").c_str(), 1, save), 1);
                         found += differs("the messages", save.shown.size(), std::size_t(0));
                         return found;
                     }),
              "");
    for (const char *target : { "a/mine.pt7", "a/byroot.pt7", "a/open.pt7" }) {
        SCOPED_TRACE(target);
        EXPECT_EQ(FirstWord(dir.read(target)), "tolvane");
        // The targets were created by a process running as A, through links owned by A, root and
        // B. The owner of the new file is the one who saved, not the owner of the link.
        EXPECT_EQ(statusOf(dir.path(target)).st_uid, UserA);
    }
    EXPECT_EQ(linkTarget(shared + "/mine.pt7"), dir.path("a/mine.pt7"));
}

// A's file in a folder of the group, saved by B of the same group: B cannot give a new file
// A's ownership, so the file is written in place and keeps its owner, group, mode, ACL and
// user attribute; B's backup is gone afterwards.
TEST_F(UsersTest, AGroupFileSavedByAnotherMemberKeepsWhoMayUseIt)
{
    folder("team", 0, Team, 02775);
    const std::string path = file("team/pay.pt7", "tolvane  1.000000 ", UserA, Team, 0664);
    // An ACL with a named user needs a mask entry to be valid. The mask shows as the group bits of
    // the mode, so rw- here agrees with the file's 0664.
    acl_t acl = acl_from_text("u::rw-,u:50003:r--,g::rw-,m::rw-,o::r--");
    ASSERT_EQ(acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl), 0);
    acl_free(acl);
    ASSERT_EQ(setxattr(path.c_str(), "user.note", "team", 4, 0), 0);
    const struct stat before = statusOf(path);
    const std::string aclBefore = aclText(path);
    // Makes sure the ACL really took hold. Otherwise the comparison after the save could pass with
    // nothing to preserve.
    ASSERT_EQ(aclBefore,
              "user::rw-,user:" + std::to_string(UserC) + ":r--,group::rw-,mask::rw-,other::r--");

    // The backup is expected in the state folder of B, who saves, not of A, who owns the file.
    const std::string backup = stateOf(UserB) + "/tolvane/" + backupName(path);
    EXPECT_EQ(asUser(UserB, { Team }, stateOf(UserB),
                     [&] {
                         // Has to be created inside the child, since the save and its log lines
                         // happen in that process.
                         SaveLogCapture log;
                         V[0] = 40.0;
                         ScriptedAsker save;
                         std::string found = differs("the save", File(1, path.c_str(), 1, save), 1);
                         found += differs(
                                 "the log", joined(log.lines()),
                                 joined({ "save " + path
                                          + ": in place (the file's owner or group cannot be given "
                                            "to a new file), the old bytes kept in "
                                          + backup + " until written" }));
                         return found;
                     }),
              "");
    const struct stat after = statusOf(path);
    // The same inode shows that the file was written in place; a new file renamed over the old one
    // would have another.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, UserA);
    EXPECT_EQ(after.st_gid, Team);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(aclText(path), aclBefore);
    EXPECT_EQ(xattrOf(path, "user.note"), "team");
    // The first 19 characters are the word, two spaces, the nine characters of 40.000000 and a
    // space: 7 + 2 + 9 + 1. They show B's value of V[0] in place of the old 1.000000.
    EXPECT_EQ(dir.read("team/pay.pt7").substr(0, 19), "tolvane  40.000000 ");
    std::error_code ec;
    // With an error code, is_empty returns false on failure, so a missing folder fails the check
    // too. Passing means the folder was made and the backup in it removed.
    EXPECT_TRUE(std::filesystem::is_empty(stateOf(UserB) + "/tolvane", ec));
}

// A's writable file in a folder A may not write: saved in place, with every byte; a new file
// there is refused.
TEST_F(UsersTest, AFileInAFolderTheUserCannotWriteIsSavedInPlace)
{
    folder("locked", 0, 0, 0755);
    // Longer than the nine bytes that replace it, so writing in place must also shorten the file;
    // leftover bytes would show in the final read.
    const std::string path = file("locked/pay.pt7", std::string(5000, 'o'), UserA, UserA, 0644);
    EXPECT_EQ(asUser(UserA, {}, stateOf(UserA),
                     [&] {
                         SaveLogCapture log;
                         std::string found =
                                 differs("the save", writeWholeFile(path.c_str(), "new bytes"),
                                         SaveStatus::Saved);
                         found += differs("the log", joined(log.lines()),
                                          joined({ "save " + path
                                                   + ": in place (the folder cannot hold a new "
                                                     "file), the old bytes kept in "
                                                   + stateOf(UserA) + "/tolvane/" + backupName(path)
                                                   + " until written" }));
                         std::string reason;
                         // Here there is no existing file to write into, so the save would need a
                         // new entry in the folder, which A may not create.
                         found += differs(
                                 "a new file",
                                 writeWholeFile(dir.path("locked/new.pt7").c_str(), "x", &reason),
                                 SaveStatus::CannotCreate);
                         found += differs("its reason", reason,
                                          std::string("the folder is not writable (Permission "
                                                      "denied)"));
                         return found;
                     }),
              "");
    EXPECT_EQ(dir.read("locked/pay.pt7"), "new bytes");
    EXPECT_EQ(dir.names(), std::vector<std::string> { "locked" });
    std::vector<std::string> names;
    // dir.names() showed just the folder "locked", so its content is listed separately, to find a
    // temporary file left beside the saved one.
    for (const auto &entry : std::filesystem::directory_iterator(dir.path("locked")))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "pay.pt7" });
}

// A file that is a mount point (here a file bound over it, in a mount namespace of the
// test's own) cannot be renamed over: it is written in place, into the file mounted there.
TEST_F(UsersTest, AFileThatIsAMountPointIsSavedInPlace)
{
    const std::string mounted = dir.write("mounted.pt7", "old bytes of the mounted file");
    const std::string path = dir.write("doc.pt7", "hidden under the mount");
    // Forked directly rather than through asUser, because the child has to stay root to mount. It
    // reports by exit status: 0 for success, 1 for a wrong result, 77 where mounting is not
    // possible.
    const pid_t child = fork();
    if (child == 0) {
        // The steps build on each other: a mount namespace of its own, then every mount in it made
        // private so that nothing spreads back to the system, and then the bind mount. The mount
        // goes away with the child's namespace.
        if (unshare(CLONE_NEWNS) != 0
            || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount(mounted.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
            _exit(77);
        SaveLogCapture log;
        const bool saved = writeWholeFile(path.c_str(), "new bytes") == SaveStatus::Saved;
        const bool logged = log.lines().size() == 1
                && log.lines()[0].find(": in place (the file is a mount point)")
                        != std::string::npos;
        _exit(saved && logged ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status to read, so this comes before the check for 77.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no bind mount can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent never entered the child's namespace and sees both files without the mount. The
    // new bytes are in the file that was mounted, and the one underneath is untouched.
    EXPECT_EQ(dir.read("mounted.pt7"), "new bytes");
    EXPECT_EQ(dir.read("doc.pt7"), "hidden under the mount");
    // This child kept the parent's environment, so its backups are looked for in the fixture's
    // state folder rather than in one under users.
    EXPECT_EQ(backupsIn(state), std::vector<std::string> {});
}
