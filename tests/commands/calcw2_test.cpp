#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "commands/mdiclient.h"
#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "dialogs/paylistdialog.h"
#include "platform/tdialog.h"
#include "tests/dialogs/fadtest.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The ten money boxes the command writes, by their fields' edits.
const std::map<std::string, int> moneyBoxes = {
    { "Fed_Wage", 2050 },    { "Fed_Tax", 2060 },   { "SS_Wage", 2070 },     { "SS_Tax", 2080 },
    { "Med_Wage", 2090 },    { "Med_Tax", 3000 },   { "State_Wages", 4000 }, { "State_Tax", 4010 },
    { "Local_Wages", 4030 }, { "Local_Tax", 4040 },
};

// Hours, wage and status of a paycheck: straight hours and a wage of 10.00, single with one
// allowance, weekly, no deductions and no state or local tax.
constexpr std::array<double, 14> gross500 = { 50, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0, 1 };
// At 30 hours this grosses 300.00, so together with gross500 the five wage boxes show 800.00.
constexpr std::array<double, 14> gross300 = { 30, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0, 1 };
// The worked example: 40 hours and 5 overtime at 10.00, state tax 3 %, local tax 1 %.
constexpr std::array<double, 14> workedExample = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };

// Helpers shared by the tests: they fill a form, read it back in two parts, the ten boxes and the
// rest, and build the expected texts.
class W2CalcTest : public FileListTest
{
protected:
    // A new W-2 form with every field typed by the user; returns its entry.
    int typedW2()
    {
        // Command 105 opens the form. The fixed entry 0 holds only while no other document is
        // open, so a test that calls this again must close its document first.
        client->Command(105);
        const int entry = 0;
        // 7.77 is a marker that none of the expected sums contains, so a box the command failed to
        // write stands out.
        for (QLineEdit *e : dialog(entry)->content()->findChildren<QLineEdit *>())
            e->setText(QStringLiteral("7.77"));
        edit(entry, 1020)->setText(QStringLiteral("Acme Payroll"));
        return entry;
    }

    // Keyed by field name rather than control number, so that a failed comparison prints names a
    // reader knows.
    std::map<std::string, QString> boxes(int entry) const
    {
        std::map<std::string, QString> shown;
        for (const auto &[field, id] : moneyBoxes)
            shown[field] = edit(entry, id)->text();
        return shown;
    }

    // The form's texts other than the ten boxes.
    QStringList otherFields(int entry) const
    {
        QStringList texts;
        for (QLineEdit *e : dialog(entry)->content()->findChildren<QLineEdit *>()) {
            // An edit without this property gives 0, which is no box number, so it counts among
            // the other fields.
            const int id = e->property("controlId").toInt();
            bool money = false;
            for (const auto &[field, boxId] : moneyBoxes)
                money = money || boxId == id;
            if (!money)
                texts << e->text();
        }
        return texts;
    }

    // The list dialog adds names and presses DONE.
    void addAndDone(const QStringList &names)
    {
        // The names are captured by value because the script runs later, when the command opens
        // the dialog.
        answerList([names](TFADDialog &d) {
            for (const QString &name : names)
                AddFile(d, name);
            return Done(d);
        });
    }

    // The five wage boxes share one amount because the paychecks have no deductions. The tax map
    // comes in by value, is completed with the wages and returned, so a case spells out only its
    // five taxes.
    static std::map<std::string, QString> allBoxes(const char *wages,
                                                   std::map<std::string, QString> taxes)
    {
        for (const char *field :
             { "Fed_Wage", "SS_Wage", "Med_Wage", "State_Wages", "Local_Wages" })
            taxes[field] = QString(wages);
        return taxes;
    }
};

} // namespace

// The worked example adds 40 x 10.00 plus 5 x 15.00 = 475.00 to the 800.00 of the first two,
// giving 1275.00. Its state tax is 3 % of 475.00 = 14.25 and its local tax 1 % = 4.75; the other
// two files add nothing to either box.
TEST_F(W2CalcTest, DoneSumsTheListedPayFilesIntoTheTenBoxes)
{
    writePay("jan.pt7", gross500);
    writePay("feb.pt7", gross300);
    writePay("mar.pt7", workedExample);

    const struct
    {
        const char *name;
        QStringList files;
        std::map<std::string, QString> shown;
    } cases[] = {
        { "two paychecks",
          { "jan.pt7", "feb.pt7" },
          allBoxes("800.00",
                   { { "Fed_Tax", "90.28" },
                     { "SS_Tax", "49.60" },
                     { "Med_Tax", "11.60" },
                     { "State_Tax", "0.00" },
                     { "Local_Tax", "0.00" } }) },
        { "with the worked example",
          { "jan.pt7", "feb.pt7", "mar.pt7" },
          allBoxes("1275.00",
                   { { "Fed_Tax", "146.68" },
                     { "SS_Tax", "79.05" },
                     { "Med_Tax", "18.48" },
                     { "State_Tax", "14.25" },
                     { "Local_Tax", "4.75" } }) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The list is global and would otherwise still hold the names of the previous case.
        SetList({});
        const int entry = typedW2();
        const QStringList others = otherFields(entry);
        addAndDone(c.files);
        client->Command(310);
        // One run is expected per case because the record of runs is cleared at the end of the
        // loop.
        ASSERT_EQ(seam.modalRuns.size(), 1u);
        EXPECT_EQ(client->ptTFADDialog, nullptr) << "the dialog is gone once it has run";
        EXPECT_EQ(boxes(entry), c.shown);
        EXPECT_EQ(otherFields(entry), others);
        EXPECT_TRUE(seam.shown.empty());
        // Closing the form frees entry 0 for the next call of typedW2.
        closeDocument(entry);
        seam.modalRuns.clear();
    }
}

TEST_F(W2CalcTest, CancelLeavesTheBoxesButKeepsTheListAndTheDirectory)
{
    writePay("jan.pt7", gross500);
    fs::create_directory(dir.path("q1"));
    writePay("q1/feb.pt7", gross300);
    const int entry = typedW2();
    SetList({ "jan.pt7" });
    StoreFileList(entry);
    const auto before = boxes(entry);
    const QStringList others = otherFields(entry);

    answerList([](TFADDialog &d) {
        DoubleClickEntry(d.ptListBox2, "[q1]");
        AddFile(d, "feb.pt7");
        return Cancel(d);
    });
    client->Command(310);
    ASSERT_EQ(seam.modalRuns.size(), 1u);
    EXPECT_EQ(boxes(entry), before);
    EXPECT_EQ(otherFields(entry), others);
    EXPECT_EQ(Listed(OwnFileList(entry)), (Names { "feb.pt7", "jan.pt7" }));
    EXPECT_EQ(currentDirectory(), dir.path("q1"));

    // The next run shows the kept list.
    answerList([](TFADDialog &d) {
        EXPECT_EQ(Texts(d.ptListBox3), (QStringList { "feb.pt7", "jan.pt7" }));
        return Cancel(d);
    });
    client->Command(310);
    EXPECT_EQ(seam.modalRuns.size(), 2u);
}

// The list dialog in its own modal loop, worked by the mouse and closed by Enter.
TEST_F(W2CalcTest, DoneByEnterInTheRunningDialog)
{
    writePay("jan.pt7", gross500);
    const int entry = typedW2();
    answerList([](TFADDialog &d) {
        // exec blocks until the dialog closes, so the work is queued with a zero timer that fires
        // once the dialog's own event loop is running.
        QTimer::singleShot(0, &d, [&d] {
            AddFile(d, "jan.pt7");
            // The key goes to the combo box's edit, so the test also covers Enter being taken as
            // DONE while the focus is in a text field.
            QTest::keyClick(d.ptComboBox1->lineEdit(), Qt::Key_Return);
        });
        return d.exec();
    });
    client->Command(310);
    EXPECT_EQ(boxes(entry),
              allBoxes("500.00",
                       { { "Fed_Tax", "60.14" },
                         { "SS_Tax", "31.00" },
                         { "Med_Tax", "7.25" },
                         { "State_Tax", "0.00" },
                         { "Local_Tax", "0.00" } }));
}

// DONE with nothing listed still writes the boxes: the typed 7.77 must give way to 0.00 and not
// stay behind.
TEST_F(W2CalcTest, AnEmptyListGivesZeroInEveryBox)
{
    writePay("jan.pt7", gross500);
    // Entries behind an empty first one are no part of the list.
    SetList({ "", "jan.pt7" });
    const int entry = typedW2();
    const QStringList others = otherFields(entry);
    answerList([](TFADDialog &d) { return Done(d); });
    client->Command(310);
    for (const auto &[field, text] : boxes(entry))
        EXPECT_EQ(text, QStringLiteral("0.00")) << field;
    EXPECT_EQ(otherFields(entry), others);
}

// A listed file that changes between the listing and the summing is skipped with the
// reader's message; the record and the list stay whole.
TEST_F(W2CalcTest, AFileThatChangedAfterListingIsSkipped)
{
    // The change callback runs inside the dialog script, after both names are listed and before
    // DONE, so the listing sees a good file and the summing a changed one.
    const struct
    {
        const char *name;
        std::function<void(TempDir &)> change;
        std::vector<std::string> shown;
    } cases[] = {
        { "vanished",
          [](TempDir &d) { fs::remove(d.path("feb.pt7")); },
          { "Error opening file, retry ?" } },
        { "no longer a file",
          [](TempDir &d) {
              // The file has to go first, since a directory cannot be created under a name that a
              // file still holds.
              fs::remove(d.path("feb.pt7"));
              fs::create_directory(d.path("feb.pt7"));
          },
          { "Error opening file, retry ?" } },
        { "not a Tolvane file",
          [](TempDir &d) { d.write("feb.pt7", "hello there"); },
          { "This is not a Tolvane file !" } },
        // The desktop skips a W-2 file without a word: it could be read.
        { "a W-2 file", [this](TempDir &) { writeW2("feb.pt7"); }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case leaves a directory under this name, and writePay needs the name free to
        // write a file there.
        fs::remove_all(dir.path("feb.pt7"));
        writePay("jan.pt7", gross500);
        writePay("feb.pt7", gross300);
        SetList({});
        seam.shown.clear();
        const int entry = typedW2();
        const QStringList others = otherFields(entry);
        answerList([&c, this](TFADDialog &d) {
            AddFile(d, "jan.pt7");
            AddFile(d, "feb.pt7");
            c.change(dir);
            return Done(d);
        });
        client->Command(310);
        EXPECT_EQ(seam.shown, c.shown);
        // Only the 500.00 of jan.pt7 counts, at 6.2 % = 31.00 and 1.45 % = 7.25. The skipped file
        // comes first in the list, so this also shows that the summing goes on after it.
        EXPECT_EQ(boxes(entry),
                  allBoxes("500.00",
                           { { "Fed_Tax", "60.14" },
                             { "SS_Tax", "31.00" },
                             { "Med_Tax", "7.25" },
                             { "State_Tax", "0.00" },
                             { "Local_Tax", "0.00" } }));
        EXPECT_EQ(otherFields(entry), others);
        EXPECT_EQ(Listed(), (Names { "feb.pt7", "jan.pt7" }));
        closeDocument(entry);
    }
}

// The W-2 form stays open in entry 0 while a pay document in entry 1 is active, so the command
// must go by the active document and not by whether a W-2 exists.
TEST_F(W2CalcTest, OnAPayDocumentItDoesNothing)
{
    writePay("jan.pt7", gross500);
    SetList({ "jan.pt7" });
    client->Command(105);
    edit(0, 2050)->setText(QStringLiteral("1.00"));
    client->Command(100);
    ASSERT_EQ(WP[1].WindowType, 1);
    // A copy by value, compared byte for byte afterwards, catches a change to any field of the
    // shared record.
    const TTransferBuffer3 record = TW2TransferBuffer;
    answerList([](TFADDialog &d) { return Done(d); });
    client->Command(310);
    EXPECT_TRUE(seam.modalRuns.empty());
    EXPECT_EQ(std::memcmp(&record, &TW2TransferBuffer, sizeof record), 0);
    EXPECT_EQ(edit(0, 2050)->text(), QStringLiteral("1.00"));
    EXPECT_EQ(TGross, 0.0);
    // The dialog never opened, so its queued script is still waiting and is dropped here.
    seam.modalScripts.clear();
}

// Three W-2 documents worked on in turn: W2 Calculation lists, edits and sums the active
// document's own list, and Save writes that list beside its own file.
TEST_F(W2CalcTest, EachW2DocumentWorksOnItsOwnList)
{
    writePay("smith-jan.PT7", gross500);
    writePay("smith-feb.PT7", gross300);
    writePay("jones-jan.PT7", workedExample);
    writeW2("smith.PT7");
    dir.write("smith.pfl", "smith-jan.PT7 smith-feb.PT7 ");
    writeW2("jones.PT7");
    dir.write("jones.pfl", "jones-jan.PT7 ");

    seam.files = { dir.path("smith.PT7"), dir.path("jones.PT7") };
    client->CmFileOpen();
    client->CmFileOpen();
    client->CmW2FileNew();
    ASSERT_EQ(documentCount(), 3);

    // Each run shows the list of the document it runs on; the new one adds a file.
    QStringList shown;
    const auto listedThenCancel = [&shown](TFADDialog &d) {
        shown = Texts(d.ptListBox3);
        return Cancel(d);
    };
    const struct
    {
        int entry;
        QStringList lists;
    } runs[] = {
        { 0, { "smith-feb.PT7", "smith-jan.PT7" } },
        { 2, {} },
        { 1, { "jones-jan.PT7" } },
        { 0, { "smith-feb.PT7", "smith-jan.PT7" } },
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.entry);
        client->setActiveSubWindow(window(run.entry));
        answerList(listedThenCancel);
        client->Command(310);
        EXPECT_EQ(shown, run.lists);
    }
    client->setActiveSubWindow(window(2));
    addAndDone({ "jones-jan.PT7" });
    client->Command(310);
    EXPECT_EQ(edit(2, 2050)->text(), QStringLiteral("475.00"));
    EXPECT_EQ(edit(0, 2050)->text(), QStringLiteral("      99.00"));
    client->setActiveSubWindow(window(1));
    answerList(listedThenCancel);
    client->Command(310);
    EXPECT_EQ(shown, QStringList { "jones-jan.PT7" });

    // Smith's Save writes smith's list (in the order of the dialog's box, which every run
    // copies into it); the new form's Save As writes its own.
    client->setActiveSubWindow(window(0));
    client->CmSave();
    EXPECT_EQ(dir.read("smith.pfl"), "smith-feb.PT7 smith-jan.PT7 ");
    client->setActiveSubWindow(window(2));
    seam.files = { dir.path("new.PT7") };
    client->CmSaveAs();
    EXPECT_EQ(dir.read("new.pfl"), "jones-jan.PT7 ");
    EXPECT_TRUE(seam.shown.empty());

    // A closed document's list goes with it: the next document in its entry starts empty.
    closeDocument(0);
    client->CmW2FileNew();
    answerList(listedThenCancel);
    client->Command(310);
    EXPECT_EQ(shown, QStringList {});
}
