/*
 * Checks opening and saving of documents through the client's commands, from the chosen name to
 * the window, its fields and the bytes on disk. In the FileCommandTest cases a test queues names
 * in seam.files and replies in seam.answers before it runs a command, then reads back
 * seam.fileRequests and seam.shown. The commands share globals such as V, FLDB and
 * TW2TransferBuffer, so several tests plant marker values there to show whether a command wrote to
 * them. The RealDialogTest cases work real dialogs instead, through steps queued in a ModalDriver
 * in the order the dialogs will appear.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

#include "commands/mdiclient.h"
#include "core/documents/commandenabling.h"
#include "core/documents/documenttable.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "dialogs/maindlg.h"
#include "shell/mdichild.h"
#include "tests/commands/filetest.h"

namespace {

using Strings = std::vector<std::string>;

// These texts are compared whole with what the commands show, so their spelling has to match the
// program's letter for letter.
const std::string NotTolvane = "This is not a Tolvane file !";
const std::string Exists = "File already exist, overwrite ?";
const std::string SaveError = "Error saving file, retry ?";
const std::string OpenError = "Error opening file, retry ?";
const std::string Limit = "You can only open 10 files a one time !";

void setList(const Strings &names)
{
    // Clearing the whole record first makes the slot after the last name empty, which is where
    // list() stops. strcpy does not check lengths, so each name must fit its slot.
    std::memset(&FLDB, 0, sizeof FLDB);
    for (std::size_t i = 0; i < names.size(); ++i)
        std::strcpy(FLDB.FileList[i], names[i].c_str());
}

// The global list, which a command works on.
Strings list()
{
    Strings names;
    // The list ends at the first slot that starts with a zero byte, or after 100 slots. An empty
    // name in the middle would hide the names behind it.
    for (int i = 0; i < 100 && FLDB.FileList[i][0]; ++i)
        names.emplace_back(FLDB.FileList[i]);
    return names;
}

// The own list of the W-2 document of entry, as W2 Calculation would show it.
void setList(int entry, const Strings &names)
{
    // The names reach the entry by way of the global list, which setList overwrites. A test that
    // needs its own value in the global list must therefore set it after this call.
    LoadFileList(entry);
    setList(names);
    StoreFileList(entry);
}

Strings list(int entry)
{
    Strings names;
    // Reads the entry's own record directly instead of loading it into FLDB, so a test can check
    // the global list and a document's list apart from each other.
    const FileListData &own = OwnFileList(entry);
    for (int i = 0; i < 100 && own.FileList[i][0]; ++i)
        names.emplace_back(own.FileList[i]);
    return names;
}

// The document's name as its title shows it, without the modified marker.
std::string title(QMdiSubWindow *w)
{
    // The name is turned into file system bytes, the same form path() returns, so the two can be
    // compared directly. The window must be a TTLVMDIChild, as the cast gives null for another
    // class.
    return QFile::encodeName(qobject_cast<TTLVMDIChild *>(w)->caption()).toStdString();
}

bool startsWith(const std::string &bytes, const std::string &head)
{
    // When bytes is shorter than head the comparison is unequal, so a short file or the
    // "<missing>" text from read() gives false.
    return bytes.compare(0, head.size(), head) == 0;
}

// A pay file of made-up values: inputs, results and the three prompted and internal ones.
const double payValues[29] = { 40,  2.5, 8, 0,     12.5,   0,      2,      3,     0,   0,
                               3,   1,   0, 2.5,   14.92,  4.97,   38.05,  59.76, 400, 85,
                               0.5, 0,   0, 12.45, 497.45, 379.73, 448.41, 2,     3 };

} // namespace

TEST_F(FileCommandTest, OpenPayFileShowsItsTextsWithTheFirstFieldSelected)
{
    const std::string p = write("jan.PT7", PayFileBytes(payValues));
    seam.files = { p };
    // Runs the command by its number; the tests below use 120 for saving and 130 for saving under
    // a new name in the same way.
    client->Command(110);

    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(title(window(0)), p);
    EXPECT_EQ(WP[0].WindowType, 1);
    EXPECT_EQ(client->CWWF, window(0));
    EXPECT_TRUE(MenuEnabled(300));
    // The fourteen inputs are values 0 to 13. Most show two decimals and at least two digits
    // before the point, so 2.5 becomes "02.50", but values 6 and 7 show as plain "2" and "3", and
    // value 13 loses its fraction: 2.5 becomes "02".
    EXPECT_EQ(inputs(0),
              (Strings { "40.00", "02.50", "08.00", "00.00", "12.50", "00.00", "2", "3", "00.00",
                         "00.00", "03.00", "01.00", "00.00", "02" }));
    // The twelve results are values 14 to 25. Here 0.5 shows as ".50" without a leading zero,
    // while 0 shows as "00.00".
    EXPECT_EQ(results(0),
              (Strings { "14.92", "04.97", "38.05", "59.76", "400.00", "85.00", ".50", "00.00",
                         "00.00", "12.45", "497.45", "379.73" }));
    // The selection covers the whole text, so typing replaces the value instead of adding to it.
    EXPECT_EQ(edit(0, 600)->selectedText(), QStringLiteral("40.00"));
    EXPECT_TRUE(edit(0, 600)->hasFocus());
    // Each document keeps a copy of the values from FirstOwnPayValue on; the index is printed to
    // tell which one differs.
    for (int i = 0; i < OwnPayValueCount; ++i)
        EXPECT_EQ(OwnPayValue(0, i), payValues[FirstOwnPayValue + i]) << i;
    EXPECT_TRUE(seam.shown.empty());
}

TEST_F(FileCommandTest, OpenW2FileShowsItsFieldsWithTheirFillerSpacesAndItsList)
{
    // The record starts zeroed, so fields not set below are empty strings and should come back as
    // pure filler.
    TTransferBuffer3 record {};
    std::strcpy(record.Control_Number, "A17");
    std::strcpy(record.Emp_Name, "ACME TOOL CO");
    std::strcpy(record.Empe_MI, "J");
    std::strcpy(record.Fed_Wage, "934.50");
    const std::string p = write("w2.PT7", W2FileBytes(record));
    // The list lies beside the document under the same stem with the extension pfl, each name
    // followed by a space.
    write("w2.pfl", "JAN.PT7 FEB.PT7 ");
    write("bare.PT7", W2FileBytes(record));
    // A leftover name in the global list, which must not turn up in either opened document.
    setList({ "OLD.PT7" });

    seam.files = { p };
    client->CmFileOpen();

    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(title(window(0)), p);
    EXPECT_EQ(WP[0].WindowType, 2);
    EXPECT_TRUE(MenuEnabled(310));
    // Filler brings a text to its field's width, on the left or the right depending on the field:
    // 7 spaces and "A17" make 10, "ACME TOOL CO" and 28 spaces make 40, and 5 spaces and "934.50"
    // make 11.
    EXPECT_EQ(edit(0, 1000)->text(), QStringLiteral("       A17"));
    EXPECT_EQ(edit(0, 1020)->text(), QStringLiteral("ACME TOOL CO") + QString(28, u' '));
    EXPECT_EQ(edit(0, 1030)->text(), QString(40, u' '));
    EXPECT_EQ(edit(0, 1090)->text(), QStringLiteral("J"));
    EXPECT_EQ(edit(0, 2050)->text(), QStringLiteral("     934.50"));
    EXPECT_EQ(list(0), (Strings { "JAN.PT7", "FEB.PT7" }));

    // A W-2 file without a list beside it has an empty list of its own.
    seam.files = { path("bare.PT7") };
    client->CmFileOpen();
    EXPECT_EQ(documentCount(), 2);
    EXPECT_EQ(list(1), Strings {});
    // Opening the second document must leave the first one's list as it was.
    EXPECT_EQ(list(0), (Strings { "JAN.PT7", "FEB.PT7" }));
}

TEST_F(FileCommandTest, OpenThatReadsNothingCreatesNoWindowAndLeavesTheSlotFree)
{
    struct Case
    {
        const char *name;
        const char *bytes; // null: no file; "/": a directory in its place
        std::deque<Answer> answers;
        Strings shown;
    };
    // The first four files can be opened but do not begin with an accepted word, so one message
    // ends the command and no answer is needed. The last two cannot be read: Ok tries again and
    // Cancel gives up, so the answers Ok, Cancel show the question twice.
    const Case cases[] = {
        { "not a Tolvane file", "hello tolvane 1.0 ", {}, { NotTolvane } },
        { "magic word in capitals", "TOLVANE  1.000000 ", {}, { NotTolvane } },
        { "magic word with more letters", "tolvanew2x ", {}, { NotTolvane } },
        { "empty file", "", {}, { NotTolvane } },
        { "removed file, retried once",
          nullptr,
          { Answer::Ok, Answer::Cancel },
          { OpenError, OpenError } },
        { "a directory in its place", "/", { Answer::Cancel }, { OpenError } },
    };
    // Entry 0 is used and given back before the cases start, so they also cover a slot that has
    // held a document.
    client->CmW2FileNew();
    closeDocument(0);
    // The marker 7.0 would be gone from the first or last value if a refused file had been read
    // into V.
    std::fill(std::begin(V), std::end(V), 7.0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string p = path("doc.PT7");
        // remove_all copes with a file, a directory or nothing at all, so each case starts from an
        // empty place.
        std::filesystem::remove_all(p);
        if (c.bytes && std::strcmp(c.bytes, "/") == 0)
            std::filesystem::create_directory(p);
        else if (c.bytes)
            write("doc.PT7", c.bytes);
        // seam.shown keeps growing from one command to the next, so it is emptied for each case.
        seam.shown.clear();
        seam.answers = c.answers;
        seam.files = { p };

        client->CmFileOpen();

        EXPECT_EQ(seam.shown, c.shown);
        EXPECT_EQ(documentCount(), 0);
        EXPECT_EQ(FreeDocumentEntry(), 0);
        EXPECT_EQ(FO_PAY, 0);
        EXPECT_EQ(FO_W2, 0);
        EXPECT_EQ(V[0], 7.0);
        EXPECT_EQ(V[28], 7.0);
    }
}

TEST_F(FileCommandTest, OpenWithTenDocumentsShowsTheDialogThenTheLimitAndReadsNothing)
{
    // Fills all ten places with both kinds: n = 1, 5 and 9 make W-2 documents and the other seven
    // make pay documents.
    for (int n = 0; n < 10; ++n) {
        if (n % 4 == 1)
            client->CmW2FileNew();
        else
            client->CmPayFileNew();
    }
    TTransferBuffer3 record {};
    std::strcpy(record.Emp_Name, "ACME TOOL CO");
    const std::string w2 = write("w2.PT7", W2FileBytes(record));
    write("w2.pfl", "JAN.PT7 ");
    const std::string pay = write("jan.PT7", PayFileBytes(payValues));
    // The old list, the zeroed W-2 buffer and the 7.0 values are markers. Reading either file
    // would replace some of them, for instance V[0] with 40 and V[23] with 12.45.
    setList({ "OLD.PT7" });
    std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
    std::fill(std::begin(V), std::end(V), 7.0);

    // A cancelled dialog stops before the limit is looked at.
    seam.files = { std::nullopt };
    client->CmFileOpen();
    EXPECT_TRUE(seam.shown.empty());

    seam.files = { w2, pay };
    client->CmFileOpen();
    client->CmFileOpen();

    // One cancelled dialog and two with a chosen name: the limit is reported after the choice,
    // once for each name.
    EXPECT_EQ(seam.fileRequests.size(), 3u);
    EXPECT_EQ(seam.shown, (Strings { Limit, Limit }));
    EXPECT_EQ(documentCount(), 10);
    EXPECT_EQ(list(), (Strings { "OLD.PT7" }));
    EXPECT_EQ(TW2TransferBuffer.Emp_Name[0], '\0');
    EXPECT_EQ(V[0], 7.0);
    EXPECT_EQ(V[23], 7.0);
}

TEST_F(FileCommandTest, SameFileOpenedTwiceGivesTwoDocumentsEachSavingItsOwn)
{
    const std::string p = write("jan.PT7", PayFileBytes(payValues));
    seam.files = { p, p };
    client->CmFileOpen();
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 2);
    EXPECT_EQ(title(window(0)), p);
    EXPECT_EQ(title(window(1)), p);
    EXPECT_NE(window(0), window(1));

    // The document opened last is the active one, so the next Save applies to entry 1.
    edit(1, 600)->setText("30");
    // The results read with the file were not computed from 30 hours: saved as they stand.
    seam.answers = { Answer::No };
    client->CmSave();
    EXPECT_TRUE(startsWith(read("jan.PT7"), "tolvane  30.000000 2.500000 "));
    EXPECT_EQ(seam.shown, Strings { StaleResultsQuestion });
    seam.shown.clear();
    // Entry 0 still holds the values it read, so saving it puts 40 back where entry 1 had just
    // written 30. Its inputs were not edited, so no question about the results comes up.
    activate(0);
    client->CmSave();
    // The pay period's text was cut at its point: 2.5 shows as 02 and is saved as 2.
    double shown[29];
    std::copy(std::begin(payValues), std::end(payValues), shown);
    shown[13] = 2;
    EXPECT_EQ(read("jan.PT7"), PayFileBytes(shown));
    EXPECT_TRUE(seam.shown.empty());
    // Both requests come from the two opens; saving a named document asks for no name.
    EXPECT_EQ(seam.fileRequests.size(), 2u);
    EXPECT_EQ(edit(1, 600)->text(), QStringLiteral("30"));
}

TEST_F(FileCommandTest, SaveOfANewDocumentAsksANameThenSavesWithoutQuestion)
{
    client->CmPayFileNew();
    edit(0, 600)->setText("40");
    seam.files = { path("jan.PT7") };
    // The hours were typed but nothing was calculated, so saving asks about the results first; No
    // saves them as they are.
    seam.answers = { Answer::No };
    client->Command(120);
    ASSERT_EQ(seam.fileRequests.size(), 1u);
    EXPECT_EQ(title(window(0)), path("jan.PT7"));
    EXPECT_TRUE(startsWith(read("jan.PT7"), "tolvane  40.000000 "));

    edit(0, 600)->setText("41");
    seam.answers = { Answer::No };
    client->Command(120);
    EXPECT_EQ(seam.fileRequests.size(), 1u);
    // The list was not cleared in between, so it holds one question for each of the two saves.
    EXPECT_EQ(seam.shown, Strings(2, StaleResultsQuestion));
    EXPECT_TRUE(startsWith(read("jan.PT7"), "tolvane  41.000000 "));
    EXPECT_EQ(title(window(0)), path("jan.PT7"));
}

TEST_F(FileCommandTest, SaveAsOntoAnExistingFileFollowsTheAnswer)
{
    struct Case
    {
        Answer answer;
        const char *caption;
        const char *other; // what other.PT7 holds afterwards
    };
    const Case cases[] = {
        { Answer::Cancel, "old.PT7", "tolvane  1.000000 " },
        { Answer::Ok, "other.PT7", "tolvane  50.000000 " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        client->CmPayFileNew();
        // Each round works on its own new document, and the entry is asked for instead of assumed
        // to be 0.
        const int entry = client->WhoHasFocus();
        write("other.PT7", "tolvane  1.000000 ");
        // The Cancel round leaves old.PT7 behind. Without this removal the first save of the next
        // round would ask about overwriting and need one more answer.
        std::filesystem::remove(path("old.PT7"));
        edit(entry, 600)->setText("40");
        seam.files = { path("old.PT7") };
        seam.answers = { Answer::No };
        client->CmSaveAs();
        ASSERT_EQ(title(window(entry)), path("old.PT7"));

        edit(entry, 600)->setText("50");
        seam.shown.clear();
        seam.files = { path("other.PT7") };
        // The answers are used in the order of the questions: first the one about the results,
        // then the one about overwriting.
        seam.answers = { Answer::No, c.answer };
        client->Command(130);

        EXPECT_EQ(seam.shown, (Strings { StaleResultsQuestion, Exists }));
        EXPECT_EQ(title(window(entry)), path(c.caption));
        // After Cancel the file must be untouched to the last byte; after Ok checking its start is
        // enough to see that 50 replaced 1.
        if (c.answer == Answer::Cancel)
            EXPECT_EQ(read("other.PT7"), c.other);
        else
            EXPECT_TRUE(startsWith(read("other.PT7"), c.other));

        // A later Save writes to the name in the caption, asking only about the results.
        edit(entry, 600)->setText("60");
        seam.answers = { Answer::No };
        client->CmSave();
        // After Cancel the caption is still old.PT7, so 60 goes there; after Ok it goes to
        // other.PT7.
        EXPECT_TRUE(startsWith(read(c.caption), "tolvane  60.000000 "));
        EXPECT_EQ(seam.shown, (Strings { StaleResultsQuestion, Exists, StaleResultsQuestion }));
        closeDocument(entry);
    }
}

TEST_F(FileCommandTest, SaveThatWritesNothingKeepsTheCaption)
{
    // No document: nothing is asked.
    client->CmSave();
    client->CmSaveAs();
    EXPECT_TRUE(seam.fileRequests.empty());

    client->CmPayFileNew();
    // An empty optional stands for a cancelled file dialog.
    seam.files = { std::nullopt };
    client->CmSaveAs();
    EXPECT_EQ(title(window(0)), "NEW");
    EXPECT_TRUE(seam.shown.empty());

    // A directory where the file should go cannot be replaced by a document.
    std::filesystem::create_directory(path("taken.PT7"));
    seam.files = { path("taken.PT7") };
    // Ok accepts the overwriting, the write then fails, and Cancel declines another try.
    seam.answers = { Answer::Ok, Answer::Cancel };
    client->CmSave();
    EXPECT_EQ(seam.shown, (Strings { Exists, SaveError }));
    EXPECT_EQ(title(window(0)), "NEW");
    EXPECT_TRUE(std::filesystem::is_directory(path("taken.PT7")));

    // A named document whose file was replaced by a directory.
    seam.files = { path("jan.PT7") };
    client->CmSaveAs();
    std::filesystem::remove(path("jan.PT7"));
    std::filesystem::create_directory(path("jan.PT7"));
    seam.shown.clear();
    // The document has its name already, so overwriting is not asked. Ok tries again and fails the
    // same way, which is why the error shows twice before Cancel ends it.
    seam.answers = { Answer::Ok, Answer::Cancel };
    client->CmSave();
    EXPECT_EQ(seam.shown, (Strings { SaveError, SaveError }));
    EXPECT_EQ(title(window(0)), path("jan.PT7"));
    EXPECT_TRUE(std::filesystem::is_directory(path("jan.PT7")));
}

TEST_F(FileCommandTest, EveryDialogOffersTheNameChosenLast)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    activate(0);
    // One remembered name serves all documents and both kinds of dialog. Nothing is offered at
    // first, then a.PT7, then b.PT7, and b.PT7 again because the cancelled open does not change
    // it.
    seam.files = { path("a.PT7"), path("b.PT7"), std::nullopt, std::nullopt };
    client->CmSaveAs();
    activate(1);
    client->CmSaveAs();
    client->CmFileOpen();
    client->CmSave(); // a named document: no dialog
    activate(0);
    client->CmSaveAs();

    // This has to stop the test on a wrong count, since the four requests are indexed right below.
    ASSERT_EQ(seam.fileRequests.size(), 4u);
    const Strings offered = { seam.fileRequests[0].fileName, seam.fileRequests[1].fileName,
                              seam.fileRequests[2].fileName, seam.fileRequests[3].fileName };
    EXPECT_EQ(offered, (Strings { "", path("a.PT7"), path("b.PT7"), path("b.PT7") }));
    for (const FileDialogRequest &r : seam.fileRequests) {
        EXPECT_EQ(r.filter, "All Files (*.*)");
        EXPECT_EQ(r.defaultExtension, "PT7");
        EXPECT_EQ(r.directory, "");
    }
}

TEST_F(FileCommandTest, W2SavedWithItsListAndReopenedBringsItBack)
{
    client->CmW2FileNew();
    edit(0, 1000)->setText("A17");
    edit(0, 1020)->setText("ACME TOOL CO");
    setList(0, { "JAN.PT7", "FEB.PT7" });
    seam.files = { path("w2.PT7") };
    client->CmSaveAs();

    const std::string bytes = read("w2.PT7");
    EXPECT_EQ(bytes.size(), 460u);
    // The accepted word and a space take bytes 0 to 9, the control number stands right-aligned in
    // 10 to 19, ten blanks follow, and the employer's name starts at byte 30.
    EXPECT_TRUE(startsWith(bytes, "tolvanew2        A17          ACME TOOL CO    "));
    EXPECT_EQ(read("w2.pfl"), "JAN.PT7 FEB.PT7 ");

    // With another name in the global list, the reopened document can get the right names only
    // from w2.pfl.
    setList({ "OTHER.PT7" });
    closeDocument(0);
    seam.files = { path("w2.PT7") };
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(list(0), (Strings { "JAN.PT7", "FEB.PT7" }));
    // The text was typed as "A17" but comes back from the file with its filler.
    EXPECT_EQ(edit(0, 1000)->text(), QStringLiteral("       A17"));
    EXPECT_EQ(title(window(0)), path("w2.PT7"));
}

TEST_F(FileCommandTest, W2SaveWritesTheDocumentsOwnList)
{
    client->CmW2FileNew();
    setList(0, { "X.PT7" });
    seam.files = { path("a.PT7") };
    client->CmSaveAs();
    EXPECT_EQ(read("a.pfl"), "X.PT7 ");

    // Another W-2 document's list, and the global one, belong to no other document.
    client->CmW2FileNew();
    setList(1, { "Y.PT7", "Z.PT7" });
    // Now the global list differs from both documents' lists, so writing from it would show up in
    // a.pfl.
    setList({ "STRAY.PT7" });
    activate(0);
    client->CmSave();
    EXPECT_EQ(read("a.pfl"), "X.PT7 ");
    EXPECT_TRUE(seam.shown.empty());

    // A new W-2 form saved at once writes an empty list.
    client->CmW2FileNew();
    seam.files = { path("b.PT7") };
    client->CmSaveAs();
    // The empty text proves that the list file was written, because read() gives "<missing>" when
    // there is none.
    EXPECT_EQ(read("b.pfl"), "");
}

TEST_F(FileCommandTest, TwoDocumentsOfOneKindKeepTheirOwnContents)
{
    client->CmW2FileNew();
    edit(0, 1020)->setText("Acme");
    client->CmW2FileNew();
    edit(1, 1020)->setText("Bolt");
    client->CmPayFileNew();
    // 40 hours at 10 make 400, and the prompted 1 brings value 24 to 401. The second pay document
    // gets 20 times 10 plus 2, which is 202.
    typeInputs(2, { "40", "0", "0", "0", "10", "0", "1", "1", "0", "0", "0", "0", "0", "1" });
    seam.promptAnswers = { "1" };
    client->CmCalcPay();
    client->CmPayFileNew();
    typeInputs(3, { "20", "0", "0", "0", "10", "0", "1", "1", "0", "0", "0", "0", "0", "1" });
    seam.promptAnswers = { "2" };
    client->CmCalcPay();

    const char *names[] = { "a.PT7", "b.PT7", "pa.PT7", "pb.PT7" };
    // The order differs from that of creation, so a save that used the latest contents instead of
    // the active document's would mix them up.
    for (int entry : { 1, 0, 3, 2 }) {
        activate(entry);
        seam.files = { path(names[entry]) };
        client->CmSaveAs();
    }
    // The name field is 40 bytes from byte 30 on: 4 letters and 36 spaces.
    EXPECT_EQ(read("a.PT7").substr(30, 40), "Acme" + std::string(36, ' '));
    EXPECT_EQ(read("b.PT7").substr(30, 40), "Bolt" + std::string(36, ' '));
    EXPECT_EQ(edit(0, 1020)->text(), QStringLiteral("Acme"));
    for (int entry : { 2, 3 }) {
        SCOPED_TRACE(entry);
        // The marker -1.0 makes sure that the values checked below come from the file read next.
        std::fill(std::begin(V), std::end(V), -1.0);
        ASSERT_EQ(File(0, path(names[entry]).c_str(), 1, seam), 1);
        EXPECT_EQ(V[0], entry == 2 ? 40.0 : 20.0);
        EXPECT_EQ(V[23], entry == 2 ? 1.0 : 2.0);
        EXPECT_EQ(V[24], entry == 2 ? 401.0 : 202.0);
        // Results start at value 14, so index 10 is value 24, the sum checked one line above.
        EXPECT_EQ(results(entry)[10], entry == 2 ? "401.00" : "202.00");
    }
}

// The real file dialogs.
TEST_F(RealDialogTest, SaveDialogAddsTheExtensionAndAsksOnlyTheProgramsQuestion)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // The dialog starts in the current directory, and a relative name such as sub/jan is resolved
    // from there.
    QDir::setCurrent(dir.path());
    client->CmPayFileNew();
    edit(0, 600)->setText("40");

    // The steps must be queued before the command, which does not return until its dialogs are
    // closed. The question about the results comes before the file dialog, so its step goes first.
    ModalDriver driver;
    driver.steps.push_back(PressInBox(StaleResultsQuestion, "No"));
    driver.steps.push_back(TypeFileName("sub/jan", [this](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(d->directory().absolutePath(), QDir(dir.path()).absolutePath());
        auto *types = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        // A failed assertion leaves just this check; the name is still typed afterwards, so the
        // dialog does not stay open.
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentText(), QStringLiteral("All Files (*.*)"));
    }));
    client->CmSaveAs();
    EXPECT_TRUE(startsWith(read("sub/jan.PT7"), "tolvane  40.000000 "));
    EXPECT_EQ(title(window(0)), path("sub/jan.PT7"));
    // The current directory follows the chosen file, so the next dialog starts in sub.
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path() + "/sub").absolutePath());

    // The next dialog offers that name; replacing the file is asked once, in the
    // program's own words.
    edit(0, 600)->setText("41");
    driver.steps.push_back(PressInBox(StaleResultsQuestion, "No"));
    driver.steps.push_back(TypeFileName("jan", [this](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        EXPECT_EQ(d->directory().absolutePath(), QDir(dir.path() + "/sub").absolutePath());
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                  QStringLiteral("jan.PT7"));
    }));
    driver.steps.push_back(PressInBox("File already exist, overwrite ?", "Cancel"));
    client->CmSaveAs();
    // The overwriting was cancelled, so the file still holds 40 and not 41.
    EXPECT_TRUE(startsWith(read("sub/jan.PT7"), "tolvane  40.000000 "));
    EXPECT_EQ(driver.unexpected, 0);
    // A step left over would mean that an expected dialog did not appear.
    EXPECT_TRUE(driver.steps.empty());
}

TEST_F(RealDialogTest, OpenDialogTakesExistingFilesOfAnyName)
{
    // The hours tell the two files apart: payroll holds 20 and feb.PT7 holds 30.
    double values[29] = { 20, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0, 1 };
    write("payroll", PayFileBytes(values));
    values[0] = 30;
    write("feb.PT7", PayFileBytes(values));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    QDir::setCurrent(dir.path() + "/sub");

    ModalDriver driver;
    QString warned;
    // This name leads to a warning box on top of the file dialog. Once the box is closed the
    // driver sees the file dialog as a new one, so the third step works the same dialog again.
    driver.steps.push_back(TypeFileName("../nope", [this](QWidget *w) {
        auto *d = static_cast<QFileDialog *>(w);
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptOpen);
        // Every name matches, names without a dot too.
        const QString filter = d->nameFilters().value(0);
        // Takes the patterns between the parentheses and lets QDir apply them to the real files;
        // QDir::Files leaves out the directory sub.
        const QString patterns = filter.mid(filter.indexOf(u'(') + 1).chopped(1);
        const QStringList matched = QDir(dir.path(), patterns, QDir::Name, QDir::Files).entryList();
        EXPECT_EQ(matched, QStringList({ "feb.PT7", "payroll" }));
        EXPECT_EQ(d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"))->currentText(),
                  QStringLiteral("All Files (*.*)"));
    }));
    // A name that does not exist is refused by the dialog, which stays open.
    driver.steps.push_back([&warned](QWidget *w) {
        warned = w->metaObject()->className();
        // Closing is put off until the step has returned, so the box is not closed from inside the
        // driver's own call.
        QTimer::singleShot(0, w, [w] { w->close(); });
    });
    driver.steps.push_back(TypeFileName("../payroll"));
    client->CmFileOpen();
    EXPECT_EQ(warned, QStringLiteral("QMessageBox"));
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(title(window(0)), path("payroll"));
    EXPECT_EQ(edit(0, 600)->text(), QStringLiteral("20.00"));
    EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).absolutePath());

    // A name typed without an extension finds the file with the default one.
    driver.steps.push_back(TypeFileName("feb", [](QWidget *w) {
        EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                  QStringLiteral("payroll"));
    }));
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 2);
    EXPECT_EQ(title(window(1)), path("feb.PT7"));
    // 30.00 proves that feb.PT7 was opened, as payroll would show 20.00.
    EXPECT_EQ(edit(1, 600)->text(), QStringLiteral("30.00"));
    EXPECT_EQ(driver.unexpected, 0);
    EXPECT_TRUE(driver.steps.empty());
}
