/*
 * Drives the comment dialog as a user would, with key presses and mouse clicks, and compares the
 * text it leaves in the global TCommentTransferBuffer. The dialog runs modally, so the fixture
 * queues the test's actions first and then enters exec, whose event loop carries them out once the
 * edit has the focus. One dialog object serves several runs within a test; each run notes the text
 * the edit opened with, which shows that the buffer is read again.
 */
#include "dialogs/comment.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/include/global.h"
#include "platform/multilineedit.h"
#include "resources/dialogs.h"

namespace {

// Types text as key presses, one character each, as a keyboard would send it.
void typeText(QWidget *widget, const QString &text)
{
    // The key code is unknown on purpose: the edit has to take the character from the event's
    // text. sendEvent delivers at once, so the text has been handled when this returns.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

std::string comment()
{
    // Bounded by the size of the buffer, so a text that fills it without a terminator is not read
    // past its end.
    return std::string(TCommentTransferBuffer.Edit,
                       strnlen(TCommentTransferBuffer.Edit, sizeof TCommentTransferBuffer.Edit));
}

void setComment(const char *text)
{
    // The buffer is cleared first and the copy stops one byte short, so the text stays terminated
    // and nothing of a longer earlier comment remains.
    std::memset(TCommentTransferBuffer.Edit, 0, sizeof TCommentTransferBuffer.Edit);
    std::strncpy(TCommentTransferBuffer.Edit, text, sizeof TCommentTransferBuffer.Edit - 1);
}

// Runs work once target has the keyboard focus, which a dialog gives it when its window
// becomes active; after a thousand turns of the event loop it runs work anyway.
void whenFocused(QWidget *target, std::function<void()> work, int turns = 1000)
{
    // Each try is a zero timer that returns to the event loop before the next, which gives the
    // window system a chance to activate the dialog. The captures are copies because the lambda
    // runs after this call has returned.
    QTimer::singleShot(0, [target, work, turns] {
        if (QApplication::focusWidget() == target || turns == 0)
            work();
        else
            whenFocused(target, work, turns - 1);
    });
}

class CommentDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlobals(); }

    // Runs the dialog modally; work acts on it once it shows, on the widget with the focus.
    int run(const std::function<void(QWidget *focused)> &work)
    {
        // Queued before exec, since exec does not return until the dialog closes.
        whenFocused(dialog.edit(), [this, work] {
            EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
            // Taken before work can type, so it holds what came out of the buffer.
            opened = dialog.edit()->text();
            work(QApplication::focusWidget());
            // If the test's action did not close the dialog, exec would run on without end; the
            // failure is noted and the dialog rejected.
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog.reject();
            }
        });
        return dialog.exec();
    }

    // Tied to the global buffer at construction, which comes before SetUp resets it; the text is
    // read only when the dialog runs.
    TTLVComDialog dialog { nullptr, &TCommentTransferBuffer, *FindDialog("DIALOG_3") };
    QString opened;
};

} // namespace

TEST_F(CommentDialogTest, IsLaidOutByItsTemplate)
{
    EXPECT_EQ(FindDialog(2), FindDialog("DIALOG_3"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("TLV"));
    // Sizes are compared through the dialog's own conversion of dialog units, so the expectation
    // holds for whatever font the machine has.
    EXPECT_EQ(dialog.size(), dialog.toPixels(0, 0, 194, 88).size());
    struct Place
    {
        int id;
        QRect dialogUnits;
    };
    for (const Place &p : { Place { 1, { 37, 66, 50, 14 } }, Place { 2, { 107, 66, 50, 14 } },
                            Place { 700, { 28, 22, 137, 32 } } }) {
        SCOPED_TRACE(p.id);
        const QRect &u = p.dialogUnits;
        EXPECT_EQ(dialog.control(p.id)->geometry(),
                  dialog.toPixels(u.x(), u.y(), u.width(), u.height()));
    }
    auto *ok = qobject_cast<QPushButton *>(dialog.control(1));
    auto *cancel = qobject_cast<QPushButton *>(dialog.control(2));
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.edit(), dialog.control(700));
    EXPECT_EQ(dialog.edit()->maxLength(), 179);
    const auto labels = dialog.findChildren<QLabel *>();
    // The label is found by its text among the labels of the dialog, as the test has no id for it.
    const auto label = std::find_if(labels.begin(), labels.end(), [](QLabel *l) {
        return l->text() == QStringLiteral("If desired, enter a comment:");
    });
    ASSERT_NE(label, labels.end());
    EXPECT_EQ((*label)->geometry(), dialog.toPixels(31, 6, 98, 9));
    EXPECT_TRUE((*label)->alignment() & Qt::AlignLeft);
}

// Each way the dialog can end, from an edit that opens with "Old note".
TEST_F(CommentDialogTest, OnlyOkStoresTheEditsText)
{
    struct EndCase
    {
        const char *name;
        std::function<void(QWidget *, TTLVComDialog &)> end;
        int result;
        const char *stored;
    };
    const EndCase cases[] = {
        { "Enter presses OK",
          [](QWidget *w, TTLVComDialog &) { QTest::keyClick(w, Qt::Key_Return); },
          QDialog::Accepted, "Old note, paid" },
        { "a click on OK",
          [](QWidget *, TTLVComDialog &d) { QTest::mouseClick(d.control(1), Qt::LeftButton); },
          QDialog::Accepted, "Old note, paid" },
        { "Escape cancels", [](QWidget *w, TTLVComDialog &) { QTest::keyClick(w, Qt::Key_Escape); },
          QDialog::Rejected, "Old note" },
        { "a click on Cancel",
          [](QWidget *, TTLVComDialog &d) { QTest::mouseClick(d.control(2), Qt::LeftButton); },
          QDialog::Rejected, "Old note" },
        { "closing the window", [](QWidget *, TTLVComDialog &d) { d.close(); }, QDialog::Rejected,
          "Old note" },
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since the cases that end with OK leave "Old note, paid" in the
        // buffer.
        setComment("Old note");
        const int result = run([&](QWidget *focused) {
            EXPECT_EQ(focused, dialog.edit());
            // The result "Old note, paid" also needs the cursor to stand behind the old text when
            // the dialog opens, with nothing selected.
            typeText(focused, QStringLiteral(", paid"));
            c.end(focused, dialog);
        });
        EXPECT_EQ(opened, QStringLiteral("Old note"));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(comment(), c.stored);
    }
}

// An empty text is stored like any other and does not count as leaving the comment unchanged.
TEST_F(CommentDialogTest, OkOnAnEmptiedEditStoresAnEmptyComment)
{
    setComment("Old note");
    run([](QWidget *focused) {
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Delete);
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EXPECT_EQ(comment(), "");
    EXPECT_EQ(TCommentTransferBuffer.Edit[0], '\0');
}

TEST_F(CommentDialogTest, A180thCharacterCannotBeTyped)
{
    // Exactly the edit's limit of 179 characters, so the "yz" typed after it must be dropped.
    const QString full(179, u'x');
    run([&](QWidget *focused) {
        typeText(focused, full + QStringLiteral("yz"));
        EXPECT_EQ(dialog.edit()->text(), full);
        // Typed over a selection, a character replaces it.
        QTest::keyClick(focused, Qt::Key_Left, Qt::ShiftModifier);
        typeText(focused, QStringLiteral("y"));
        QTest::keyClick(focused, Qt::Key_Return);
    });
    // The selected last x gave way to the y: 178 + 1 characters, again the full 179.
    EXPECT_EQ(comment(), std::string(178, 'x') + "y");

    // A paste is cut to the room left, its line breaks made blanks.
    setComment("");
    run([&](QWidget *focused) {
        typeText(focused, QString(170, u'a'));
        // The pasted text has 13 characters but after 170 only 9 fit: "one two t", with the line
        // break counted as one blank.
        QApplication::clipboard()->setText(QStringLiteral("one\ntwo three"));
        QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(focused, Qt::Key_Return);
    });
    EXPECT_EQ(comment(), std::string(170, 'a') + "one two t");
}

TEST_F(CommentDialogTest, TakesOnlyWhatWindows1252Holds)
{
    run([](QWidget *focused) {
        // The last two escapes are a Polish and a Chinese letter that Windows-1252 lacks; they
        // vanish without leaving a replacement character.
        typeText(focused, QStringLiteral(u"Bücher \u20ac5 \u0142\u4e2d!"));
        QTest::keyClick(focused, Qt::Key_Return);
    });
    // The u with two dots is byte FC and the euro sign byte 80. The literal is split because the c
    // and the 5 that follow are hex digits and would be read as part of the escape.
    EXPECT_EQ(comment(),
              "B\xfc"
              "cher \x80"
              "5 !");

    // The buffer's bytes come back as the same characters.
    run([](QWidget *focused) { QTest::keyClick(focused, Qt::Key_Escape); });
    EXPECT_EQ(opened, QStringLiteral(u"Bücher \u20ac5 !"));
}
