/*
 * Runs the client's menu commands by number and compares what then stands on the desktop and in
 * the shared globals: the document windows, the table WP, the values V, the field pointer pTEdit
 * and the W-2 buffer. A command runs to its end inside Command(), so the answers for a scripted
 * dialog or printer setup are queued on seam before the call. Afterwards seam holds the messages,
 * modal dialogs and printer setups in the order they came, and the checks read them from there.
 */
#include "commands/mdiclient.h"

#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "dialogs/maindlg.h"
#include "platform/tdialog.h"
#include "shell/mdichild.h"
#include "tests/platform/desktoptest.h"

namespace {

using CommandTest = DesktopTest;

constexpr int inputIds[14] = {
    600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 612, 613
};

QString resultText(TDialog *d, int id)
{
    // The control of id has to be a QLabel: the cast gives null for another class, and its result
    // is used at once.
    return qobject_cast<QLabel *>(d->control(id))->text();
}

void expectNewWorksheet(TDialog *d)
{
    for (int id : inputIds) {
        SCOPED_TRACE(id);
        // Filing status, allowances and pay period start at 1, the other eleven inputs at 0.00.
        const char *expected = id == 606 || id == 607 || id == 613 ? "1" : "0.00";
        EXPECT_EQ(qobject_cast<QLineEdit *>(d->control(id))->text(), QString(expected));
    }
    for (int id = 650; id <= 661; ++id)
        EXPECT_EQ(resultText(d, id), QStringLiteral("0.00")) << id;
}

} // namespace

TEST_F(CommandTest, NewPayFileShowsTheStartTextsWithStraightHoursSelected)
{
    client->Command(100);
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(child(0)->caption(), QStringLiteral("NEW"));
    EXPECT_EQ(WP[0].WindowType, 1);
    expectNewWorksheet(dialog(0));
    QLineEdit *straight = edit(0, 600);
    // pTEdit must be the very field that has the focus, not just one with the same text.
    EXPECT_EQ(pTEdit, straight);
    EXPECT_EQ(straight->selectedText(), QStringLiteral("0.00"));
    EXPECT_TRUE(straight->hasFocus());

    // Typing replaces the selected text.
    QTest::keyClicks(straight, "40");
    EXPECT_EQ(straight->text(), QStringLiteral("40"));
}

TEST_F(CommandTest, SecondNewPayFileStartsAgainWhateverTheOtherHolds)
{
    client->CmPayFileNew();
    edit(0, 600)->setText("40");
    edit(0, 606)->setText("2");
    // Get carries the typed 40 and 2 out of the fields. A second worksheet built from what that
    // leaves behind would show them instead of the start texts.
    dialog(0)->TransferData(TDialog::TransferDirection::Get);
    client->CmPayFileNew();
    expectNewWorksheet(dialog(1));
    EXPECT_EQ(edit(0, 600)->text(), QStringLiteral("40"));
    EXPECT_EQ(pTEdit, edit(1, 600));
}

TEST_F(CommandTest, NewPayDocumentOwnsZeroPayValuesAndLeavesVAlone)
{
    // Every element gets a nonzero value of its own, such as 20.5 in V[20], so a cleared or
    // shifted V shows in the checks on V[0] and V[20].
    for (int i = 0; i < 29; ++i)
        V[i] = i + 0.5;
    client->CmPayFileNew();
    for (int i = 0; i < OwnPayValueCount; ++i)
        EXPECT_EQ(OwnPayValue(0, i), 0.0) << i;
    EXPECT_EQ(V[0], 0.5);
    EXPECT_EQ(V[20], 20.5);
}

TEST_F(CommandTest, NewW2ShowsAnEmptyFormTitledNew)
{
    // Fills the buffer with text, so a form built without emptying it first would not come up
    // blank.
    std::memset(&TW2TransferBuffer, 'x', sizeof TW2TransferBuffer);
    client->Command(105);
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(child(0)->caption(), QStringLiteral("NEW"));
    EXPECT_EQ(WP[0].WindowType, 2);
    for (QLineEdit *e : dialog(0)->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->text().isEmpty()) << e->accessibleName().toStdString();
}

TEST_F(CommandTest, NewW2RefusedByTheLimitStillEmptiesTheBuffer)
{
    client->CmW2FileNew();
    edit(0, 1020)->setText("Acme Tools");
    // The W-2 form and these nine worksheets reach the limit of ten, so the next new file is
    // refused.
    for (int n = 1; n < 10; ++n)
        client->CmPayFileNew();
    // Puts the form's text into the shared buffer, so that the refused command has something to
    // empty.
    dialog(0)->TransferData(TDialog::TransferDirection::Get);
    ASSERT_STREQ(TW2TransferBuffer.Emp_Name, "Acme Tools");

    client->CmW2FileNew();

    EXPECT_EQ(seam.shown, std::vector<std::string> { "You can only open 10 files a one time !" });
    const TTransferBuffer3 empty {};
    EXPECT_EQ(std::memcmp(&TW2TransferBuffer, &empty, sizeof empty), 0);
    // Only the buffer is emptied; the form already open keeps the text in its own field.
    EXPECT_EQ(edit(0, 1020)->text(), QStringLiteral("Acme Tools"));
    EXPECT_EQ(documentCount(), 10);
}

TEST_F(CommandTest, AboutShowsItsTextsAndIconAndReturnsOnOk)
{
    QString seen;
    // Runs in place of the user while the command waits on the box, and its return value is the
    // dialog's result.
    seam.modalScripts.push_back([&](QDialog &d) {
        auto *t = static_cast<TDialog *>(&d);
        seen = d.windowTitle() + "|" + qobject_cast<QLabel *>(t->control(500))->text() + "|"
                + qobject_cast<QLabel *>(t->control(510))->text();
        EXPECT_FALSE(qobject_cast<QLabel *>(t->control(550))->pixmap().isNull());
        EXPECT_EQ(qobject_cast<QPushButton *>(t->control(1))->text(), QStringLiteral("OK"));
        return int(QDialog::Accepted);
    });
    client->Command(430);
    EXPECT_EQ(seen,
              QStringLiteral(
                      "About Tolvane|Tolvane For Windows |Version 2.0 Beta (1996 Tax Version)"));

    // The same box, shown for real, closes with its OK button.
    ASSERT_EQ(seam.modalRuns.size(), 1u);
    QDialog *box = seam.modalRuns[0];
    // exec() blocks until the box closes, so the click is queued before it; the zero timer fires
    // once the event loop of exec() is running.
    QTimer::singleShot(0, [box] {
        auto *ok = qobject_cast<QPushButton *>(static_cast<TDialog *>(box)->control(1));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(box->exec(), QDialog::Accepted);
    client->Command(430);
    EXPECT_EQ(seam.modalRuns.size(), 2u);
    // The client keeps one About box and shows it again, even after it was closed with OK.
    EXPECT_EQ(seam.modalRuns[1], box);
}

TEST_F(CommandTest, PrinterSetupChoiceHoldsOnTheClientsOnePrinter)
{
    seam.printerScripts.push_back([](QPrinter &p) {
        p.setOutputFileName(QStringLiteral("/tmp/chosen.pdf"));
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    seam.printerScripts.push_back([](QPrinter &) { return false; });
    // Fetched before the first setup, to prove that both setups work on this object and that no
    // other takes its place.
    QPrinter *printer = client->printer();
    client->Command(145);
    client->Command(145); // cancelled: the choice stays
    ASSERT_EQ(seam.printerSetups.size(), 2u);
    EXPECT_EQ(seam.printerSetups[0], printer);
    EXPECT_EQ(seam.printerSetups[1], printer);
    EXPECT_EQ(client->printer(), printer);
    EXPECT_EQ(printer->outputFileName(), QStringLiteral("/tmp/chosen.pdf"));
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(CommandTest, HelpContentsShowsTheProgramsOwnHelp)
{
    client->Command(400);
    QTextBrowser *help = client->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString text = help->toPlainText();
    for (const char *topic : { "Pay worksheet", "Net Pay", "W-2 form", "W2 Calculation",
                               "Sick/Vaction Pay", "Files", "Printing" })
        EXPECT_TRUE(text.contains(QString::fromLatin1(topic))) << topic;
    client->Command(400);
    // A second Help command brings back the same window instead of opening another.
    EXPECT_EQ(client->helpWindow(), help);
}
