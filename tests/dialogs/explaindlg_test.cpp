#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "commands/mdiclient.h"
#include "dialogs/explaindlg.h"
#include "dialogs/maindlg.h"
#include "platform/tdialog.h"
#include "tests/cli/run.h"
#include "tests/core/support.h"
#include "tests/platform/desktoptest.h"

namespace {

class ExplainTest : public DesktopTest
{
protected:
    // A new worksheet with the 14 inputs typed and Pay Calculation run, its prompts
    // answered from answers (Cancel after them).
    void computed(const std::vector<std::string> &inputs,
                  std::deque<std::optional<std::string>> answers = {})
    {
        client->Command(100);
        for (int i = 0; i < 14; ++i)
            edit(0, 600 + i)->setText(QString::fromStdString(inputs[static_cast<std::size_t>(i)]));
        seam.promptAnswers = std::move(answers);
        client->Command(300);
    }

    // The context menu shown on widget (by the Menu key when keyboard is set): the texts of
    // its entries; the entry named pick, when given, is chosen.
    QStringList contextMenu(QWidget *widget, const QString &pick = {}, bool keyboard = false)
    {
        QStringList entries;
        QTimer::singleShot(0, [&entries, pick] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                entries << action->text().remove(u'&').section(u'\t', 0, 0);
                if (action->text() == pick)
                    chosen = action;
            }
            if (chosen) {
                menu->setActiveAction(chosen);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        widget->setFocus();
        QContextMenuEvent event(keyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse,
                                QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
        return entries;
    }

    // The explanation window's script: keeps what it shows and presses nothing.
    void keepWindow(QString &text, QString &note)
    {
        seam.modalScripts.push_back([&text, &note](QDialog &d) {
            auto &window = dynamic_cast<TExplainDlg &>(d);
            text = window.textView()->toPlainText();
            note = window.noteLabel() ? window.noteLabel()->text() : QString();
            EXPECT_TRUE(window.textView()->isReadOnly());
            EXPECT_EQ(window.windowTitle(), QStringLiteral("How were these figured?"));
            return int(QDialog::Rejected);
        });
    }
};

const std::vector<std::string> workedInputs = { "40", "5", "0", "0", "10", "0", "1",
                                                "1",  "0", "0", "3", "1",  "0", "1" };

} // namespace

// Right click on the worksheet or on one of its edits offers the entry; the window shows what
// tolvane-cli explain prints for the same inputs and prompt answers.
TEST_F(ExplainTest, TheContextMenuShowsTheTextOfTheCommandLine)
{
    computed(workedInputs, { "12.45", "2" });
    QString text, note;
    keepWindow(text, note);
    EXPECT_EQ(contextMenu(dialog(0), QStringLiteral("How were these figured?")),
              QStringList { "How were these figured?" });
    ASSERT_EQ(seam.modalRuns.size(), 1u);

    const CliRun cli =
            runCli(args({ "explain", "--other-pay", "12.45", "--double-time", "2" }, workedInputs));
    ASSERT_EQ(cli.status, 0);
    EXPECT_EQ(text.toStdString(), cli.out);
    EXPECT_EQ(note, QString());
    // The document is as it was: the next Pay Calculation offers its own answers.
    seam.prompts.clear();
    client->Command(300);
    ASSERT_FALSE(seam.prompts.empty());
    EXPECT_EQ(seam.prompts[0].initialText, "12.45");

    // On an input edit its own entries come first.
    const QStringList entries = contextMenu(edit(0, 604));
    EXPECT_TRUE(entries.contains(QStringLiteral("Copy"))) << entries.join(u',').toStdString();
    EXPECT_EQ(entries.back(), QStringLiteral("How were these figured?"));
}

// The Menu key sends the focused edit a context menu event of the keyboard (as the xcb
// platform does; the end-to-end test presses the key itself): the same menu opens.
TEST_F(ExplainTest, AKeyboardContextMenuOnTheFocusedEditOffersItToo)
{
    computed(workedInputs);
    QString text, note;
    keepWindow(text, note);
    contextMenu(edit(0, 600), QStringLiteral("How were these figured?"), true);
    ASSERT_EQ(seam.modalRuns.size(), 1u);
    EXPECT_NE(text.indexOf(QStringLiteral("Net Pay = 475.00 - 14.25")), -1);
}

// Inputs typed after the calculation are explained as they stand, and the window says the
// shown results came from other ones.
TEST_F(ExplainTest, StaleResultsAreSaidToBelongToOtherInputs)
{
    computed(workedInputs);
    edit(0, 604)->setText(QStringLiteral("12"));
    QString text, note;
    keepWindow(text, note);
    contextMenu(dialog(0), QStringLiteral("How were these figured?"));
    EXPECT_EQ(note, QString::fromLatin1(ExplainStaleNote));
    EXPECT_NE(text.indexOf(QStringLiteral("Straight Pay = 12.00 * 40.00 = 480.000000\n")), -1);
}

// Copy puts the whole text on the clipboard; Print asks through the print dialog and puts
// the lines on a page.
TEST_F(ExplainTest, CopyAndPrintTakeTheWholeText)
{
    computed(workedInputs);
    TempDir dir;
    const std::string pdf = dir.path("explain.pdf");
    seam.printerScripts.push_back([&pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    seam.printerScripts.push_back([](QPrinter &) { return false; });
    QString shown;
    seam.modalScripts.push_back([&shown](QDialog &d) {
        auto &window = dynamic_cast<TExplainDlg &>(d);
        shown = window.textView()->toPlainText();
        QApplication::clipboard()->clear();
        QTest::mouseClick(window.copyButton(), Qt::LeftButton);
        EXPECT_EQ(QApplication::clipboard()->text(), shown);
        QTest::mouseClick(window.printButton(), Qt::LeftButton);
        // Cancelled in the print dialog: nothing printed, nothing said.
        QTest::mouseClick(window.printButton(), Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    contextMenu(dialog(0), QStringLiteral("How were these figured?"));
    EXPECT_EQ(seam.printDialogs.size(), 2u);
    EXPECT_TRUE(seam.stops.empty());

    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               { QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-") });
    ASSERT_TRUE(text.waitForFinished(60000));
    // A step too long for a line goes on in the next, indented.
    QStringList printed;
    for (const QString &line : QString::fromUtf8(text.readAllStandardOutput()).split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith(u' ') && !printed.isEmpty())
            printed.back() += u' ' + line.trimmed();
        else
            printed << line.trimmed();
    }
    EXPECT_EQ(printed.join(u'\n').toStdString(),
              shown.split(u'\n', Qt::SkipEmptyParts).join(u'\n').toStdString());
}

TEST(ExplanationPage, PutsEachLineBelowTheOneBeforeAndBreaksLongOnesAtABlank)
{
    const std::string longStep = "Net Pay = " + std::string(100, '1') + " - 2.00 - 3.00";
    EXPECT_EQ(ExplanationPage("A = 1.00 = 1.000000\n" + longStep + "\nB = 2.00 = 2.000000\n"),
              (Page { SelectFontOp("Courier New", -11, 0), TextOp(25, -25, "A = 1.00 = 1.000000"),
                      TextOp(25, -39, "Net Pay = " + std::string(100, '1')),
                      TextOp(25, -53, "    - 2.00 - 3.00"),
                      TextOp(25, -67, "B = 2.00 = 2.000000") }));
}
