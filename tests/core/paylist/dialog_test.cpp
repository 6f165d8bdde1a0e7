/*
 * Drives PayListModel the way a user of the dialog would, selecting entries, activating boxes and
 * typing patterns, then checks its three boxes, the messages given to the asker and the global
 * list FLDB. The model browses the process's real current directory, so a test first creates its
 * files, then calls start() to fill the boxes, and only then chooses from them. Selecting merely
 * marks an entry; activating the box, or calling the matching method, acts on it. FLDB lives
 * longer than a model, which lets a test prepare a list with setList before start() or find it
 * again in a second model.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/asker.h"
#include "core/files/file.h"
#include "core/files/paylist.h"
#include "core/include/global.h"
#include "tests/core/support.h"

namespace {

namespace fs = std::filesystem;
using Box = PayListModel::Box;
using Names = std::vector<std::string>;

// Begins with the word that makes a file acceptable to ADD. The tests here check nothing about the
// numbers behind it.
const std::string PayBytes = "tolvane  40.000000 12.500000 ";

std::string currentDirectory()
{
    char *path = getcwd(nullptr, 0);
    const std::string result = path ? path : "<none>";
    std::free(path);
    return result;
}

// The entries of a pay file list up to its end.
Names listed(const FileListData &list)
{
    Names names;
    // The bound of 100 matters for a full list, which has no empty name to mark its end.
    for (int k = 0; k < 100 && list.FileList[k][0] != '\0'; ++k)
        names.emplace_back(list.FileList[k]);
    return names;
}

void setList(const Names &names)
{
    // Copies without checking lengths, so callers must pass names that fit an entry, and no more
    // than 100 of them. With exactly 100 no slot remains for the empty name that ends the list.
    for (std::size_t k = 0; k < names.size(); ++k)
        std::strcpy(FLDB.FileList[k], names[k].c_str());
    if (names.size() < 100)
        FLDB.FileList[names.size()][0] = '\0';
}

// Each test browses inside its own directory, the process's real current directory, and
// leaves the old one current again.
class PayListTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        // Must be read before chdir, as TearDown needs the place the process came from.
        m_oldDirectory = currentDirectory();
        ASSERT_EQ(chdir(dir.root().c_str()), 0);
    }

    // Runs before the fixture's members are destroyed, so the process no longer stands in the
    // test's directory by then. The saved path is absolute, so this works even from a directory
    // that a test has removed.
    void TearDown() override { ASSERT_EQ(chdir(m_oldDirectory.c_str()), 0); }

    // Both steps are needed for a usable model: the constructor binds it to the global buffers and
    // the fixture's asker, and UpdateFLDL(1) gives the boxes their first content. A test that
    // wants another asker repeats the pair by hand.
    PayListModel start()
    {
        PayListModel model(&TFADDialogTransferBuffer, &FLDB, ask);
        model.UpdateFLDL(1);
        return model;
    }

    // Creates missing parents too, so "acme/1996" makes both levels, and a directory that already
    // exists is no error. Inside this class it hides the system call of the same name.
    void mkdir(const std::string &name) { fs::create_directories(dir.path(name)); }

    static void choose(PayListModel &model, Box box, const std::string &entry)
    {
        const Names &entries = model.box(box).entries();
        const auto found = std::find(entries.begin(), entries.end(), entry);
        // A failed ASSERT leaves this helper but not the test that called it; the failure is
        // recorded, nothing is selected, and the test runs on.
        ASSERT_NE(found, entries.end()) << entry << " is not in the box";
        model.select(box, static_cast<int>(found - entries.begin()));
    }

    static void add(PayListModel &model, const std::string &name)
    {
        // The name has to be in the file box already, so the file must exist when the model reads
        // the directory, and it must match the current pattern.
        choose(model, Box::Files, name);
        model.activate(Box::Files);
    }

    static void type(PayListModel &model, const std::string &pattern)
    {
        // Replaces the whole text and then reports the change once, as the field would after a
        // keystroke.
        model.setPattern(pattern);
        model.ComboChanged();
    }

private:
    std::string m_oldDirectory;
};

TEST_F(PayListTest, FirstRunShowsAllFilesTheSubdirectoriesAndAnEmptyChosenBox)
{
    // The entries cover what a directory may hold: names with a leading dot, a link to nothing and
    // a pipe are left out, while a link to a file counts as a file and a link to a directory as a
    // directory.
    dir.write("b.pt7", PayBytes);
    dir.write("A.txt", "notes");
    dir.write("noext", "");
    dir.write(".hidden.pt7", PayBytes);
    mkdir("sub");
    mkdir(".git");
    fs::create_symlink("b.pt7", dir.path("link.pt7"));
    fs::create_directory_symlink("sub", dir.path("linkdir"));
    fs::create_symlink("nowhere", dir.path("dangling.pt7"));
    ASSERT_EQ(mkfifo(dir.path("pipe").c_str(), 0600), 0);

    const PayListModel model = start();

    // The pattern "*.*" stands for every name here, not for names with a dot: noext is in the file
    // box too.
    EXPECT_EQ(model.pattern(), "*.*");
    EXPECT_EQ(model.fileBox().entries(), (Names { "A.txt", "b.pt7", "link.pt7", "noext" }));
    EXPECT_EQ(model.directoryBox().entries(), (Names { "[..]", "[linkdir]", "[sub]" }));
    EXPECT_EQ(model.chosenBox().count(), 0);
    EXPECT_EQ(FLDB.FileList[0][0], '\0');
    EXPECT_EQ(model.directoryLabel(), DirectoryLabel(currentDirectory()));
    EXPECT_STREQ(TFADDialogTransferBuffer.CurrentDirectory,
                 DirectoryLabel(currentDirectory()).c_str());
    EXPECT_TRUE(ask.shown.empty());
}

TEST_F(PayListTest, AtTheRootThereIsNoParentEntry)
{
    ASSERT_EQ(chdir("/"), 0);
    const PayListModel model = start();

    EXPECT_EQ(model.directoryLabel(), "/");
    // What the root holds depends on the machine, so the test asks just for one entry or more,
    // which also makes at(0) below valid.
    ASSERT_GT(model.directoryBox().count(), 0);
    EXPECT_NE(model.directoryBox().at(0), "[..]");
    EXPECT_EQ(model.directoryBox().findPrefix("[..]"), -1);
}

struct RefusedCase
{
    // Names the case in a failure's trace; file is the name on disk.
    const char *name;
    const char *file;
    std::string bytes;
};

TEST_F(PayListTest, AW2FileOrAnyOtherFileIsNotAPayFile)
{
    // Four of the five names end in .pt7 and are refused all the same: the content decides. The
    // first word must match in full and in case, so neither "TOLVANE" nor "tolvanes" will do.
    const RefusedCase cases[] = {
        { "a W-2 file", "w2.pt7", W2FileBytes(TTransferBuffer3 {}) },
        { "the magic word in capitals", "caps.pt7", "TOLVANE  1.000000 " },
        { "an empty file", "empty.pt7", "" },
        { "the magic word with letters behind", "longer.pt7", "tolvanes 1.000000 " },
        { "text", "notes.txt", "pay day" },
    };
    for (const RefusedCase &c : cases)
        dir.write(c.file, c.bytes);
    PayListModel model = start();

    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The asker and the model serve all the cases, so the messages of the case before have to
        // go first.
        ask.shown.clear();
        add(model, c.file);
        EXPECT_EQ(ask.shown, Names { MsgNotTolvane });
        EXPECT_EQ(model.chosenBox().count(), 0);
        EXPECT_EQ(FLDB.FileList[0][0], '\0');
    }
}

TEST_F(PayListTest, APayFileIsAddedAsItsFirstWordIsRead)
{
    // The newline, tab and space in front are skipped, so the first word is still "tolvane".
    dir.write("spaced.pt7", "\n\t tolvane  1.000000 ");
    PayListModel model = start();

    add(model, "spaced.pt7");

    EXPECT_TRUE(ask.shown.empty());
    EXPECT_EQ(listed(FLDB), Names { "spaced.pt7" });
}

TEST_F(PayListTest, AddingTheSameFileTwiceLeavesOne)
{
    dir.write("jan.pt7", PayBytes);
    PayListModel model = start();

    add(model, "jan.pt7");
    // A name also begins itself, so the search for listed names that begin with the new one finds
    // it and adds nothing.
    add(model, "jan.pt7");

    EXPECT_EQ(model.chosenBox().entries(), Names { "jan.pt7" });
    EXPECT_EQ(listed(FLDB), Names { "jan.pt7" });
}

TEST_F(PayListTest, ANameThatBeginsAListedNameCountsAsListed)
{
    for (const char *name : { "A.PT7", "A.PT", "a.pt7", "B.PT", "B.PT7" })
        dir.write(name, PayBytes);
    PayListModel model = start();

    // "A.PT7" is listed first. "A.PT" begins it and "a.pt7" equals it apart from case, so both
    // count as listed already. In the second half "B.PT7" does not begin "B.PT", so both of those
    // are added.
    add(model, "A.PT7");
    add(model, "A.PT");
    add(model, "a.pt7");
    EXPECT_EQ(listed(FLDB), Names { "A.PT7" });

    // The search looks for listed names that begin with the new one, not the other way.
    add(model, "B.PT");
    add(model, "B.PT7");
    EXPECT_EQ(listed(FLDB), (Names { "A.PT7", "B.PT", "B.PT7" }));
}

TEST_F(PayListTest, EntriesStandInAlphabeticalOrderWhateverTheOrderOfAdding)
{
    for (const char *name : { "c.pt7", "A.pt7", "B2.pt7", "b.pt7" })
        dir.write(name, PayBytes);
    PayListModel model = start();

    for (const char *name : { "c.pt7", "A.pt7", "B2.pt7", "b.pt7" })
        add(model, name);

    // The order ignores case. By byte value "B2.pt7" would come before "b.pt7"; with case ignored
    // the second character decides, and '.' comes before '2'.
    const Names sorted { "A.pt7", "b.pt7", "B2.pt7", "c.pt7" };
    EXPECT_EQ(model.chosenBox().entries(), sorted);
    EXPECT_EQ(listed(FLDB), sorted);
    // A space follows each name in the list file, the last one included. The names are told apart
    // by white space alone, which is why a name containing some cannot be listed.
    EXPECT_EQ(ListFileBytes(FLDB), "A.pt7 b.pt7 B2.pt7 c.pt7 ");
}

TEST_F(PayListTest, DeletingTheOnlyEntryEmptiesTheList)
{
    // Fills the global list before the model exists; start() then shows it in the chosen box.
    setList({ "jan.pt7" });
    PayListModel model = start();
    ASSERT_EQ(model.chosenBox().entries(), Names { "jan.pt7" });

    choose(model, Box::Chosen, "jan.pt7");
    model.activate(Box::Chosen);

    EXPECT_EQ(model.chosenBox().count(), 0);
    EXPECT_EQ(FLDB.FileList[0][0], '\0');
    EXPECT_EQ(ListFileBytes(FLDB), "");
}

// A window redraws a box only when its revision changes: ADD and DELETE touch the chosen box
// alone, and a box read again with the same names keeps its revision.
TEST_F(PayListTest, AddAndDeleteChangeTheChosenBoxAlone)
{
    dir.write("a.pt7", PayBytes);
    dir.write("b.pt7", PayBytes);
    mkdir("sub");
    PayListModel model = start();
    // Revisions are compared only for being the same or not, so the test does not depend on how
    // far a change moves the number.
    const unsigned long files = model.fileBox().revision();
    const unsigned long directories = model.directoryBox().revision();
    unsigned long chosen = model.chosenBox().revision();

    add(model, "a.pt7");
    EXPECT_NE(model.chosenBox().revision(), chosen);
    chosen = model.chosenBox().revision();
    choose(model, Box::Chosen, "a.pt7");
    model.DeleteFromFileList();
    EXPECT_NE(model.chosenBox().revision(), chosen);
    // Typing the pattern already in force reads the directory again. The names come back
    // unchanged, so both revisions must stay as they were at the start.
    type(model, "*.*");
    EXPECT_EQ(model.fileBox().revision(), files);
    EXPECT_EQ(model.directoryBox().revision(), directories);
    EXPECT_EQ(model.directoryBox().entries(), (Names { "[..]", "[sub]" }));

    // The same pattern typed again reads the folder again, so a new subdirectory shows.
    mkdir("new");
    type(model, "*.*");
    EXPECT_NE(model.directoryBox().revision(), directories);
    EXPECT_EQ(model.directoryBox().entries(), (Names { "[..]", "[new]", "[sub]" }));
    EXPECT_EQ(model.fileBox().revision(), files);
}

TEST_F(PayListTest, DeleteAndAddWithNothingChosenDoNothing)
{
    setList({ "feb.pt7", "jan.pt7" });
    // Gives the file box something that could be added, so that doing nothing is due to the
    // missing selection and not to an empty box.
    dir.write("mar.pt7", PayBytes);
    PayListModel model = start();

    model.DeleteFromFileList();
    model.activate(Box::Chosen);
    model.AddToFileList();
    model.activate(Box::Files);
    model.activate(Box::Directories);

    EXPECT_TRUE(ask.shown.empty());
    EXPECT_EQ(listed(FLDB), (Names { "feb.pt7", "jan.pt7" }));
    // getcwd reports a path with symbolic links resolved, so the test's root has to be made
    // canonical before the two can be compared.
    EXPECT_EQ(currentDirectory(), fs::canonical(dir.root()).string());
}

TEST_F(PayListTest, DeleteRemovesTheSelectedEntryOnly)
{
    setList({ "feb.pt7", "jan.pt7", "mar.pt7" });
    PayListModel model = start();

    choose(model, Box::Chosen, "jan.pt7");
    model.DeleteFromFileList();

    EXPECT_EQ(listed(FLDB), (Names { "feb.pt7", "mar.pt7" }));
    // The selection is dropped rather than moved to a neighbour, so a second DELETE straight away
    // would have nothing to remove.
    EXPECT_EQ(model.chosenBox().selection(), -1);
}

Names numberedNames(int count)
{
    Names names;
    for (int k = 0; k < count; ++k) {
        char name[16];
        // Counting from 100 keeps three digits for up to 900 names, so alphabetical and numerical
        // order agree. Counted from 0, n10.pt7 would sort before n2.pt7.
        std::snprintf(name, sizeof name, "n%d.pt7", 100 + k);
        names.emplace_back(name);
    }
    return names;
}

TEST_F(PayListTest, AListOf100EntriesStartsWith99)
{
    const Names hundred = numberedNames(100);
    // A hundred names take every slot and leave no end mark. The model keeps the first 99 and also
    // cuts FLDB itself, so that the last slot can hold the empty name again.
    setList(hundred);

    const PayListModel model = start();

    const Names first99(hundred.begin(), hundred.begin() + 99);
    EXPECT_EQ(model.chosenBox().entries(), first99);
    EXPECT_EQ(listed(FLDB), first99);
}

// A list file holds 99 names: the 100th ADD says so and adds nothing, however it is asked.
TEST_F(PayListTest, TheHundredthAddIsRefusedWithTheListFull)
{
    const Names hundred = numberedNames(100);
    for (const std::string &name : hundred)
        dir.write(name, PayBytes);
    PayListModel model = start();
    for (int k = 0; k < 99; ++k)
        add(model, hundred[static_cast<std::size_t>(k)]);
    const Names first99(hundred.begin(), hundred.begin() + 99);
    ASSERT_EQ(listed(FLDB), first99);
    ASSERT_TRUE(ask.shown.empty());

    add(model, hundred[99]);
    // The refused file is still selected, so the direct call tries the same name and must be
    // refused in the same way as the activation before it.
    model.AddToFileList();
    EXPECT_EQ(ask.shown, (Names { MsgListFull, MsgListFull }));
    EXPECT_EQ(ask.files, (Names { "", "" }));
    EXPECT_EQ(model.chosenBox().entries(), first99);
    EXPECT_EQ(listed(FLDB), first99);
    // The last slot stays empty as the end mark, which is what limits the list to 99 names.
    EXPECT_EQ(FLDB.FileList[99][0], '\0');

    // A name taken out makes room again.
    ask.shown.clear();
    choose(model, Box::Chosen, hundred[0]);
    model.activate(Box::Chosen);
    add(model, hundred[99]);
    EXPECT_TRUE(ask.shown.empty());
    // With n100.pt7 taken out and n199.pt7 added, the list runs from n101.pt7 to n199.pt7, again
    // 99 names.
    const Names last99(hundred.begin() + 1, hundred.end());
    EXPECT_EQ(listed(FLDB), last99);
}

TEST_F(PayListTest, CancelKeepsTheAdditionsForTheNextRun)
{
    dir.write("jan.pt7", PayBytes);
    {
        PayListModel model = start();
        add(model, "jan.pt7");
        // The list follows the box at once, so closing by either button keeps the addition.
        EXPECT_EQ(listed(FLDB), Names { "jan.pt7" });
    }

    // The first model is gone by now, so the name can only have come from FLDB.
    const PayListModel next = start();

    EXPECT_EQ(next.chosenBox().entries(), Names { "jan.pt7" });
    EXPECT_EQ(next.pattern(), "*.*");
}

TEST_F(PayListTest, SubdirectoryEntriesGoDownAndTheParentEntryGoesUp)
{
    mkdir("acme/1996");
    dir.write("top.pt7", PayBytes);
    // Empty files do for browsing: the box goes by names, and the content matters only when a file
    // is added.
    dir.write("acme/jan.pt7", "");
    dir.write("acme/1996/dec.pt7", "");
    const std::string root = fs::canonical(dir.root()).string();
    PayListModel model = start();
    // Matches top.pt7 in spite of the case, and has to stay in force through the changes of
    // directory that follow.
    type(model, "*.PT7");
    ASSERT_EQ(model.fileBox().entries(), Names { "top.pt7" });

    choose(model, Box::Directories, "[acme]");
    model.activate(Box::Directories);

    EXPECT_EQ(currentDirectory(), root + "/acme");
    EXPECT_EQ(model.directoryLabel(), DirectoryLabel(root + "/acme"));
    EXPECT_EQ(model.directoryBox().entries(), (Names { "[..]", "[1996]" }));
    EXPECT_EQ(model.fileBox().entries(), Names { "jan.pt7" });
    EXPECT_EQ(model.pattern(), "*.PT7");

    choose(model, Box::Directories, "[1996]");
    // The direct call must do the same as activating the directory box, which the steps before and
    // after use.
    model.ChangeCurrentDirectory();
    EXPECT_EQ(currentDirectory(), root + "/acme/1996");
    EXPECT_EQ(model.fileBox().entries(), Names { "dec.pt7" });

    choose(model, Box::Directories, "[..]");
    model.activate(Box::Directories);
    EXPECT_EQ(currentDirectory(), root + "/acme");
    EXPECT_EQ(model.fileBox().entries(), Names { "jan.pt7" });
    EXPECT_EQ(model.directoryLabel(), DirectoryLabel(root + "/acme"));
}

TEST_F(PayListTest, ThePatternFiltersWithoutRegardToCaseAtEveryKeystroke)
{
    for (const char *name : { "a.PT7", "b.pt7", "c.pt", "d.txt", "PT7" })
        dir.write(name, PayBytes);
    PayListModel model = start();

    // Follows the field as a pattern is typed, shortened and cleared. "*.P" shows nothing because
    // the extension must match in full, and c.pt appears at "*.PT" alone. The file named PT7 has
    // no extension, so "*.PT7" leaves it out. An empty field falls back to "*.*".
    const struct
    {
        const char *typed;
        Names files;
    } keystrokes[] = {
        { "*", { "a.PT7", "b.pt7", "c.pt", "d.txt", "PT7" } },
        { "*.", {} },
        { "*.P", {} },
        { "*.PT", { "c.pt" } },
        { "*.PT7", { "a.PT7", "b.pt7" } },
        { "*.PT", { "c.pt" } },
        { "", { "a.PT7", "b.pt7", "c.pt", "d.txt", "PT7" } },
    };
    for (const auto &k : keystrokes) {
        SCOPED_TRACE(k.typed);
        type(model, k.typed);
        EXPECT_EQ(model.fileBox().entries(), k.files);
        EXPECT_EQ(model.pattern(), *k.typed ? k.typed : "*.*");
        EXPECT_EQ(model.oldFilePattern(), model.pattern());
    }
}

TEST_F(PayListTest, TheFileBoxKeepsItsSelectionWhileThePatternStays)
{
    for (const char *name : { "a.pt7", "b.pt7" })
        dir.write(name, PayBytes);
    PayListModel model = start();

    add(model, "b.pt7");
    EXPECT_EQ(model.fileBox().selectedText(), "b.pt7");
    type(model, "*.*");
    EXPECT_EQ(model.fileBox().selectedText(), "b.pt7");

    // b.pt7 matches the new pattern as well, yet its selection goes: a changed pattern clears it.
    type(model, "*.pt7");
    EXPECT_EQ(model.fileBox().selection(), -1);
}

TEST_F(PayListTest, ThePatternFieldTakesElevenCharacters)
{
    PayListModel model = start();

    // The text has 14 characters, two for "*." and three for each PT7. Cut to eleven it keeps
    // three of the four.
    model.setPattern("*.PT7PT7PT7PT7");
    EXPECT_EQ(model.pattern(), "*.PT7PT7PT7");

    // Eleven two-byte characters are 22 bytes.
    std::string wide;
    for (int k = 0; k < 12; ++k)
        wide += "\xc3\xa9";
    // Twelve characters make 24 bytes, and eleven of them 22. Counting bytes instead would stop
    // after 11, in the middle of the sixth character.
    model.setPattern(wide);
    EXPECT_EQ(model.pattern(), wide.substr(0, 22));
}

TEST_F(PayListTest, NamesStayBareAcrossDirectories)
{
    mkdir("east");
    dir.write("jan.pt7", PayBytes);
    dir.write("east/feb.pt7", PayBytes);
    PayListModel model = start();

    add(model, "jan.pt7");
    choose(model, Box::Directories, "[east]");
    model.activate(Box::Directories);
    add(model, "feb.pt7");

    // feb.pt7 was added from inside east, but the list holds the bare name without the directory,
    // sorted in among the others.
    EXPECT_EQ(listed(FLDB), (Names { "feb.pt7", "jan.pt7" }));
}

TEST_F(PayListTest, NamesAListFileCannotHoldAreRefused)
{
    // Eighty characters is the longest name an entry takes; one more is refused. The files hold
    // valid pay bytes, so their names alone are the reason for the refusal.
    const std::string longest(80, 'n');
    const std::string tooLong(81, 'n');
    const Names refused { "two words.pt7", "tab\there.pt7", "line\nbreak.pt7", tooLong };
    for (const std::string &name : refused)
        dir.write(name, PayBytes);
    dir.write(longest, PayBytes);
    PayListModel model = start();

    for (const std::string &name : refused) {
        SCOPED_TRACE(name);
        ask.shown.clear();
        add(model, name);
        EXPECT_EQ(ask.shown, Names { MsgCannotBeListed });
        EXPECT_EQ(FLDB.FileList[0][0], '\0');
    }

    ask.shown.clear();
    add(model, longest);
    EXPECT_TRUE(ask.shown.empty());
    EXPECT_EQ(listed(FLDB), Names { longest });
}

// Gives the file back when asked to retry, as a user would after restoring it.
class RestoringAsker final : public Asker
{
public:
    RestoringAsker(TempDir &dir, std::string name)
        : m_dir(dir)
        , m_name(std::move(name))
    {
    }

    Answer answer(const Message &message) override
    {
        shown.emplace_back(message.text);
        // A directory may stand where the file was, so whatever is there goes before the file is
        // written again. Answering Ok then makes the model check the file a second time.
        fs::remove_all(m_dir.path(m_name));
        m_dir.write(m_name, PayBytes);
        return Answer::Ok;
    }

    Names shown;

private:
    // Held by reference, so the directory must outlive the asker.
    TempDir &m_dir;
    std::string m_name;
};

TEST_F(PayListTest, AFileThatVanishedBeforeAddAsksToRetry)
{
    const struct
    {
        const char *name;
        void (*vanish)(const std::string &path);
    } cases[] = {
        { "removed", [](const std::string &path) { fs::remove(path); } },
        { "replaced by a directory",
          [](const std::string &path) {
              fs::remove(path);
              fs::create_directory(path);
          } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ends with jan.pt7 listed, so the globals are cleared for the next one.
        ResetGlobals();
        dir.write("jan.pt7", PayBytes);
        PayListModel model = start();
        // Happens after start(), so the box still shows a name that is no longer a file.
        c.vanish(dir.path("jan.pt7"));

        ask.shown.clear();
        // Ok asks for another check, which fails again, and Cancel gives up. That makes two
        // messages and leaves the list empty.
        ask.answers = { Answer::Ok, Answer::Cancel };
        add(model, "jan.pt7");
        EXPECT_EQ(ask.shown, (Names { MsgCheckError, MsgCheckError }));
        EXPECT_EQ(FLDB.FileList[0][0], '\0');

        // In the second case a directory stands under this name and has to go before the file can
        // be written.
        fs::remove_all(dir.path("jan.pt7"));
        dir.write("jan.pt7", PayBytes);
        RestoringAsker restoring(dir, "jan.pt7");
        PayListModel retried(&TFADDialogTransferBuffer, &FLDB, restoring);
        retried.UpdateFLDL(1);
        c.vanish(dir.path("jan.pt7"));
        add(retried, "jan.pt7");
        EXPECT_EQ(restoring.shown, Names { MsgCheckError });
        EXPECT_EQ(listed(FLDB), Names { "jan.pt7" });
        fs::remove_all(dir.path("jan.pt7"));
    }
}

// The current directory stays; the boxes show the directory as it now is.
TEST_F(PayListTest, ADirectoryThatVanishedBeforeEnteringItLeavesTheCurrentDirectory)
{
    const struct
    {
        const char *name;
        void (*vanish)(const std::string &path);
        // What the file box should show afterwards: "gone" turns up among the files once a file
        // has taken the directory's place.
        Names files;
    } cases[] = {
        { "removed", [](const std::string &path) { fs::remove(path); }, { "jan.pt7" } },
        { "replaced by a file",
          [](const std::string &path) {
              fs::remove(path);
              std::FILE *f = std::fopen(path.c_str(), "w");
              std::fclose(f);
          },
          { "gone", "jan.pt7" } },
    };
    const std::string root = fs::canonical(dir.root()).string();
    dir.write("jan.pt7", PayBytes);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        mkdir("gone");
        PayListModel model = start();
        choose(model, Box::Directories, "[gone]");
        const std::string label = model.directoryLabel();
        // The entry is chosen while the directory still exists, so the activation below works from
        // an outdated box.
        c.vanish(dir.path("gone"));

        model.activate(Box::Directories);

        EXPECT_EQ(currentDirectory(), root);
        EXPECT_EQ(model.fileBox().entries(), c.files);
        EXPECT_EQ(model.directoryBox().entries(), Names { "[..]" });
        EXPECT_EQ(model.directoryBox().selection(), -1);
        EXPECT_EQ(model.directoryLabel(), label);
        // Failing to enter a directory raises no message; the refreshed boxes are the answer the
        // user gets.
        EXPECT_TRUE(ask.shown.empty());
        // Clears the file left by the second case; after the first there is nothing to remove,
        // which is no error.
        fs::remove_all(dir.path("gone"));
    }
}

TEST_F(PayListTest, TheCurrentDirectoryRemovedWhileOpenDoesNotCrash)
{
    mkdir("inner/deeper");
    dir.write("inner/jan.pt7", PayBytes);
    // Noted while the path can still be resolved; the removal and the last checks both rely on it.
    const std::string root = fs::canonical(dir.root()).string();
    ASSERT_EQ(chdir("inner"), 0);
    PayListModel model = start();
    const std::string label = model.directoryLabel();
    ASSERT_EQ(model.fileBox().entries(), Names { "jan.pt7" });
    choose(model, Box::Files, "jan.pt7");

    // The process still stands in the removed directory, but from now on getcwd fails and files in
    // it can no longer be opened by name.
    fs::remove_all(root + "/inner");

    model.AddToFileList();
    EXPECT_EQ(ask.shown, Names { MsgCheckError });
    type(model, "*.pt7");
    // The removed directory has no path to show any more, so the label keeps its last text, while
    // the file box becomes empty.
    EXPECT_EQ(model.directoryLabel(), label);
    EXPECT_EQ(model.fileBox().count(), 0);
    EXPECT_EQ(model.directoryBox().entries(), Names { "[..]" });
    EXPECT_EQ(FLDB.FileList[0][0], '\0');

    // The parent entry is still offered and must lead out to the directory above, from where the
    // label follows the real path again.
    choose(model, Box::Directories, "[..]");
    model.activate(Box::Directories);
    EXPECT_EQ(currentDirectory(), root);
    EXPECT_EQ(model.directoryLabel(), DirectoryLabel(root));
}

} // namespace
