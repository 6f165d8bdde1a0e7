/*
 * Tests real modal boxes, prompts and file dialogs by answering them from inside their own event
 * loop. Each answer is a zero-delay timer queued before the blocking call; the dialog's loop fires
 * it, and it finds the dialog as the active modal widget and works it. One queued answer serves
 * one dialog, so each call needs its own beforehand. What a box showed is kept in a Seen and
 * checked once the call has returned.
 */
#include "platform/messageboxasker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/desktopseam.h"
#include "platform/inputdialog.h"
#include "platform/scratchsettings.h"

namespace {

// Filled by reference from the timer, so it must outlive the call that shows the box. Reuse
// overwrites the three texts, but buttons keeps growing.
struct Seen
{
    QString caption, text, informative;
    QStringList buttons;
};

// Looks at the box that is about to show and presses the button that says press.
void answerBox(Seen &seen, const char *press)
{
    QTimer::singleShot(0, [&seen, press] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        QAbstractButton *target = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            // The mark of a shortcut key is cut, so "&Yes" compares as "Yes". text() gives a copy,
            // which leaves the button's own label alone.
            seen.buttons << b->text().remove(u'&');
            if (b->text().remove(u'&') == QString::fromLatin1(press))
                target = b;
        }
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton);
    });
}

// Types text into the prompt about to show and presses press.
void answerPrompt(const char *text, const char *press)
{
    QTimer::singleShot(0, [text, press] {
        auto *d = qobject_cast<TInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // With the default text selected, the first typed key replaces it instead of adding to it.
        d->edit()->selectAll();
        QTest::keyClicks(d->edit(), QString::fromLatin1(text));
        // strcmp gives 0 for "OK", which picks control 1; any other word picks control 2.
        auto *button = qobject_cast<QPushButton *>(d->control(std::strcmp(press, "OK") ? 2 : 1));
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace

TEST(MessageBoxAsker, NoticeIsCaptionedTolvaneWithOkAlone)
{
    MessageBoxAsker asker;
    Seen seen;
    answerBox(seen, "OK");
    EXPECT_EQ(asker.messageBox("You can only open 10 files a one time !", Buttons::Ok), Answer::Ok);
    EXPECT_EQ(seen.caption, QStringLiteral("Tolvane"));
    EXPECT_EQ(seen.text, QStringLiteral("You can only open 10 files a one time !"));
    EXPECT_EQ(seen.buttons, QStringList({ "OK" }));
}

TEST(MessageBoxAsker, QuestionOffersOkAndCancel)
{
    MessageBoxAsker asker;
    // A press closes the box, so each button needs a box of its own.
    for (const char *press : { "OK", "Cancel" }) {
        SCOPED_TRACE(press);
        Seen seen;
        answerBox(seen, press);
        const Answer a = asker.messageBox("Error saving file, retry ?", Buttons::OkCancel);
        EXPECT_EQ(a, std::strcmp(press, "OK") == 0 ? Answer::Ok : Answer::Cancel);
        EXPECT_EQ(seen.caption, QStringLiteral("Tolvane"));
        // Checked by count and content, not by position, because the order of the buttons depends
        // on the platform's style.
        EXPECT_EQ(seen.buttons.size(), 2);
        EXPECT_TRUE(seen.buttons.contains("OK"));
        EXPECT_TRUE(seen.buttons.contains("Cancel"));
    }
}

// The program's text stays the message; the file and the system's reason follow it.
TEST(MessageBoxAsker, TheFileAndTheReasonAreTheInformativeText)
{
    MessageBoxAsker asker;
    Seen seen;
    answerBox(seen, "Cancel");
    // The bytes c3 af are one letter in UTF-8. Read as Latin-1 they would show as two, and the
    // comparison with fromUtf8 below would fail.
    EXPECT_EQ(asker.messageBox("Error saving file, retry ?", Buttons::OkCancel,
                               "/home/user/pay/sm\xc3\xafth.PT7",
                               "the folder is not writable (Permission denied)"),
              Answer::Cancel);
    EXPECT_EQ(seen.text, QStringLiteral("Error saving file, retry ?"));
    EXPECT_EQ(seen.informative,
              QString::fromUtf8("/home/user/pay/sm\xc3\xafth.PT7: the folder is "
                                "not writable (Permission denied)"));
    answerBox(seen, "OK");
    asker.messageBox("This is not a Tolvane file !", Buttons::Ok, "/tmp/notes.txt");
    // Without a reason the file stands alone, with no colon after it.
    EXPECT_EQ(seen.informative, QStringLiteral("/tmp/notes.txt"));
    answerBox(seen, "OK");
    asker.messageBox("You can only open 10 files a one time !", Buttons::Ok);
    // With neither a file nor a reason the informative text stays empty.
    EXPECT_EQ(seen.informative, QString());
}

TEST(MessageBoxAsker, YesNoCancelGivesEachAnswer)
{
    MessageBoxAsker asker;
    const std::pair<const char *, Answer> presses[] = { { "Yes", Answer::Yes },
                                                        { "No", Answer::No },
                                                        { "Cancel", Answer::Cancel } };
    for (const auto &[press, answer] : presses) {
        SCOPED_TRACE(press);
        Seen seen;
        answerBox(seen, press);
        EXPECT_EQ(asker.messageBox("Save changes to NEW ?", Buttons::YesNoCancel), answer);
        EXPECT_EQ(seen.caption, QStringLiteral("Tolvane"));
        EXPECT_EQ(seen.buttons.size(), 3);
        for (const char *b : { "Yes", "No", "Cancel" })
            EXPECT_TRUE(seen.buttons.contains(QString::fromLatin1(b))) << b;
    }
}

// A question whether to go on: Yes and No alone, No the default and the answer of Escape.
TEST(MessageBoxAsker, YesNoOffersNoCancelAndEscapeSaysNo)
{
    MessageBoxAsker asker;
    for (const auto &[press, answer] :
         { std::pair { "Yes", Answer::Yes }, std::pair { "No", Answer::No } }) {
        SCOPED_TRACE(press);
        Seen seen;
        answerBox(seen, press);
        EXPECT_EQ(asker.messageBox("a.PT7: listed twice\n\nSum anyway ?", Buttons::YesNo), answer);
        EXPECT_EQ(seen.text, QStringLiteral("a.PT7: listed twice\n\nSum anyway ?"));
        EXPECT_EQ(seen.buttons.size(), 2);
        for (const char *b : { "Yes", "No" })
            EXPECT_TRUE(seen.buttons.contains(QString::fromLatin1(b))) << b;
    }
    // The key goes to the box and not to a button, so the answer comes from the box's escape
    // button, wherever the focus is. The default button is checked first, while the box is still
    // open.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(asker.messageBox("Sum anyway ?", Buttons::YesNo), Answer::No);
}

TEST(DesktopSeam, PromptGivesTheAcceptedTextOrNothing)
{
    DesktopSeam seam;
    // The last value limits the length: of "1234567" below, the edit takes "123456" and drops the
    // 7.
    const PromptRequest request { "Other Pay", "Other Pay:", "0.00", 6 };
    answerPrompt("125.5", "OK");
    EXPECT_EQ(seam.prompt(request), std::optional<std::string>("125.5"));
    answerPrompt("99", "Cancel");
    // Cancel gives no value at all, not an empty text, and the typed 99 is lost.
    EXPECT_EQ(seam.prompt(request), std::nullopt);
    answerPrompt("1234567", "OK");
    EXPECT_EQ(seam.prompt(request), std::optional<std::string>("123456"));
}

TEST(ScratchSettings, FileDialogsLeaveNoSettingsBehind)
{
    // Worked out before ScratchSettings exists, so it names the file that the test must leave as
    // it was.
    const QString kept = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/QtProject.conf");
    auto contents = [&] {
        QFile f(kept);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    const QByteArray before = contents();
    // Declared outside the block, so that the path is still known once settings has been
    // destroyed.
    QString scratch;
    {
        ScratchSettings settings;
        scratch = settings.path();
        DesktopSeam seam;
        QTimer::singleShot(0, [] {
            if (QWidget *d = QApplication::activeModalWidget())
                static_cast<QDialog *>(d)->reject();
        });
        FileDialogRequest request;
        request.directory = QDir::tempPath().toStdString();
        EXPECT_EQ(seam.openFileName(request), std::nullopt);
        // Shows that the dialog did write its settings, and wrote them here. Without this, the
        // unchanged file checked below would prove little.
        EXPECT_TRUE(QFile::exists(scratch + QStringLiteral("/QtProject.conf")));
    }
    // The end of the block destroyed settings, which must have taken its folder along.
    EXPECT_FALSE(QDir(scratch).exists());
    EXPECT_EQ(contents(), before);
}
