#include <cstring>
#include <string>

#include <QLineEdit>

#include "commands/mdiclient.h"
#include "core/documents/documenttable.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "dialogs/paylistdialog.h"
#include "tests/cli/run.h"
#include "tests/dialogs/fadtest.h"

namespace {

// 50 hours at 10.00, single with one allowance, weekly; and 30 hours of the same.
constexpr std::array<double, 14> gross500 = { 50, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0, 1 };
constexpr std::array<double, 14> gross300 = { 30, 0, 0, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0, 1 };

class W2CheckTest : public FileListTest
{
protected:
    // A new W-2 form whose money boxes show 7.77; returns its entry.
    int newForm()
    {
        client->Command(105);
        for (int id : { 2050, 2060, 2070, 2080, 2090, 3000, 4000, 4010, 4030, 4040 })
            edit(0, id)->setText(QStringLiteral("7.77"));
        return 0;
    }

    // W2 Calculation with names added to the list and DONE pressed.
    void sum(const QStringList &names)
    {
        answerList([names](TFADDialog &d) {
            for (const QString &name : names)
                AddFile(d, name);
            return Done(d);
        });
        client->Command(310);
    }

    QString box(int id) const { return edit(0, id)->text().trimmed(); }
};

} // namespace

// DONE runs the check of the total on the document's list and tells everything it found in
// one question; No leaves the ten boxes as they were, Yes sums.
TEST_F(W2CheckTest, DoneAsksBeforeSummingWhatTheCheckFound)
{
    writePay("jan.pt7", gross500);
    writePay("feb.pt7", gross300);
    dir.write("copy.pt7", dir.read("jan.pt7"));
    std::string edited = dir.read("feb.pt7");
    edited.replace(edited.find("246.906000"), 10, "370.000000");
    dir.write("edited.pt7", edited);
    const int entry = newForm();

    seam.answers = { Answer::No };
    sum({ "jan.pt7", "copy.pt7", "edited.pt7" });
    ASSERT_EQ(seam.shown.size(), 1u);
    // The list dialog keeps its names sorted: the copy comes first.
    EXPECT_EQ(seam.shown[0],
              "edited.pt7: results differ from its inputs: Net Pay 370.00 "
              "stored, 246.90 computed\n"
              "jan.pt7: the same contents as copy.pt7\n\nSum anyway ?");
    EXPECT_EQ(seam.shownButtons[0], Buttons::YesNo);
    EXPECT_EQ(box(2050), QStringLiteral("7.77"));
    EXPECT_EQ(box(3000), QStringLiteral("7.77"));
    EXPECT_EQ(Listed(OwnFileList(entry)),
              (std::vector<std::string> { "copy.pt7", "edited.pt7", "jan.pt7" }));

    seam.answers = { Answer::Yes };
    answerList([](TFADDialog &d) { return Done(d); });
    client->Command(310);
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_EQ(seam.shown[1], seam.shown[0]);
    EXPECT_EQ(box(2050), QStringLiteral("1300.00"));
    EXPECT_EQ(box(2080), QStringLiteral("80.60"));
}

// A year with nothing wrong sums without a word, and so does one that only reached the wage
// base or lists a file the sum skips (a W-2 file, skipped silently as ever).
TEST_F(W2CheckTest, OnlyWhatMakesATotalWrongIsAsked)
{
    writePay("jan.pt7", { 40, 0, 0, 0, 1000, 0, 1, 1, 0, 0, 0, 0, 0, 1 });
    writePay("feb.pt7", { 41, 0, 0, 0, 1000, 0, 1, 1, 0, 0, 0, 0, 0, 1 });
    writeW2("form.pt7");
    newForm();
    SetList({ "jan.pt7", "form.pt7", "feb.pt7" });
    StoreFileList(0);
    answerList([](TFADDialog &d) { return Done(d); });
    client->Command(310);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(box(2050), QStringLiteral("81000.00"));
    EXPECT_EQ(box(2070), QStringLiteral("62700.00"));

    // With a fault, the information is told beside it.
    dir.write("copy.pt7", dir.read("jan.pt7"));
    SetList({ "jan.pt7", "form.pt7", "feb.pt7", "copy.pt7" });
    StoreFileList(0);
    answerList([](TFADDialog &d) { return Done(d); });
    client->Command(310);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0],
              "feb.pt7: social security wage base reached\n"
              "jan.pt7: the same contents as copy.pt7\n\nSum anyway ?");
    // Closed without an answer: No.
    EXPECT_EQ(box(2050), QStringLiteral("81000.00"));
}

// A W-2 form written by tolvane-cli w2 --form --write opens in the desktop with the
// template's names, the summed boxes and the list of the summed files.
TEST_F(W2CheckTest, OpenShowsTheFormTheCommandLineWrote)
{
    writePay("jan.pt7", gross500);
    writePay("feb.pt7", gross300);
    TTransferBuffer3 form {};
    std::strcpy(form.Emp_Name, "Harbor Tools Inc.");
    std::strcpy(form.Empe_LName, "Quill");
    std::strcpy(form.Other, "25.00");
    std::strcpy(form.Fed_Wage, "1.00");
    dir.write("template.pt7", W2FileBytes(form));

    const CliRun run =
            runCli({ "w2", "--form", "template.pt7", "--write", "out.pt7", "jan.pt7", "feb.pt7" },
                   dir.root());
    ASSERT_EQ(run.status, 0) << run.err;

    seam.files = { dir.path("out.pt7") };
    client->Command(110);
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(box(1020), QStringLiteral("Harbor Tools Inc."));
    EXPECT_EQ(box(2000), QStringLiteral("Quill"));
    EXPECT_EQ(box(3070), QStringLiteral("25.00"));
    EXPECT_EQ(box(2050), QStringLiteral("800.00"));
    EXPECT_EQ(box(2080), QStringLiteral("49.60"));
    EXPECT_EQ(box(4030), QStringLiteral("800.00"));
    EXPECT_EQ(Listed(OwnFileList(0)), (std::vector<std::string> { "jan.pt7", "feb.pt7" }));
}
