/*
 * Opens, edits, saves, arranges and closes document windows through the MDI client and compares
 * them with the document table WP. Replies are queued in seam.answers and seam.files before the
 * action that will ask for them, and the questions put to the user are then read from seam.shown.
 * A closed window may be deleted through a posted DeferredDelete event, so tests that close a
 * window by Qt's own ways send those events before they count what is left.
 */
#include "shell/mdichild.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTest>

#include "commands/mdiclien.h"
#include "core/include/global.h"
#include "core/shell/mdichild.h"
#include "core/shell/misc.h"
#include "platform/tdialog.h"
#include "tests/core/support.h"
#include "tests/platform/desktoptest.h"

namespace {

class DocumentWindowTest : public DesktopTest
{
protected:
    // Opens a W-2 for n = 1, 4 and 7 and a pay document for the other n, which makes three W-2 and
    // seven pay documents.
    void openTen()
    {
        for (int n = 0; n < 10; ++n) {
            if (n % 3 == 1)
                client->CmW2FileNew();
            else
                client->CmPayFileNew();
        }
    }
};

} // namespace

// A refused New must leave no trace, so window pointers, kinds and menu flags are copied once the
// ten are open and compared after the two commands.
TEST_F(DocumentWindowTest, WithTenOpenNewOfEitherKindShowsTheLimitAndCreatesNothing)
{
    openTen();
    ASSERT_EQ(documentCount(), 10);
    WindowPointers before[MaxDocuments];
    std::copy(std::begin(WP), std::end(WP), before);
    MenuEnableRow rows[11];
    std::copy(std::begin(MENUID_MENUENABLEFLAG), std::end(MENUID_MENUENABLEFLAG), rows);

    // 100 is the pay form's New and 105 that of the W-2, so the same message is expected twice.
    client->Command(100);
    client->Command(105);

    EXPECT_EQ(seam.shown, std::vector<std::string>(2, "You can only open 10 files a one time !"));
    EXPECT_EQ(documentCount(), 10);
    for (int i = 0; i < MaxDocuments; ++i) {
        EXPECT_EQ(WP[i].ptTMDIChild, before[i].ptTMDIChild);
        EXPECT_EQ(WP[i].WindowType, before[i].WindowType);
    }
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(MENUID_MENUENABLEFLAG[i].Flag, rows[i].Flag);
}

// The fourth document opened is a pay document (n = 3), so the W-2 put in its place must also turn
// the entry's WindowType to 2.
TEST_F(DocumentWindowTest, ClosingEntryThreeOfTenPutsTheNextDocumentThere)
{
    openTen();
    closeDocument(3);
    EXPECT_EQ(WP[3].ptTMDIChild, nullptr);
    client->CmW2FileNew();
    ASSERT_NE(WP[3].ptTMDIChild, nullptr);
    EXPECT_EQ(WP[3].WindowType, 2);
    EXPECT_EQ(client->activeSubWindow(), window(3));
    EXPECT_TRUE(seam.shown.empty());
}

// Entry 0 goes from W-2 to pay and the W-2 in entry 1 is closed, which leaves one pay document. A
// kind left over in entry 0 would show as FO_W2 = 1 and as the wrong calculation being enabled:
// 300 belongs to pay, 310 to W-2.
TEST_F(DocumentWindowTest, PayDocumentInAFormerW2EntryCountsAsPay)
{
    client->CmW2FileNew();
    client->CmW2FileNew();
    closeDocument(0);
    client->CmPayFileNew();
    EXPECT_EQ(WP[0].WindowType, 1);
    closeDocument(1);
    EXPECT_EQ(FO_PAY, 1);
    EXPECT_EQ(FO_W2, 0);
    EXPECT_TRUE(MenuEnabled(300));
    EXPECT_FALSE(MenuEnabled(310));
}

// The middle of three documents is activated, so neither the first entry nor the newest one would
// pass by chance. CWWF and CDWF must name the window and dialog of that same document after the
// call.
TEST_F(DocumentWindowTest, WhoHasFocusFindsTheActiveDocumentAmongLaterOnes)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    client->CmPayFileNew();
    client->setActiveSubWindow(window(1));
    EXPECT_EQ(client->WhoHasFocus(), 1);
    EXPECT_EQ(client->CWWF, window(1));
    EXPECT_EQ(client->CDWF, dialog(1));
}

// MaxDocuments is one past the last index of WP and stands for no document, so a result must be
// compared with it before it is used as an index.
TEST_F(DocumentWindowTest, WhoHasFocusWithoutADocumentFindsNone)
{
    EXPECT_EQ(client->WhoHasFocus(), MaxDocuments);
    EXPECT_EQ(client->CDWF, nullptr);
    // The document commands then do nothing.
    for (int id : { 120, 130, 140, 300, 310 })
        client->Command(id);
    EXPECT_EQ(documentCount(), 0);
    EXPECT_TRUE(seam.shown.empty());
}

// A changed document is asked about by every way of closing it; Cancel keeps it, No lets it
// go unsaved; an untouched one closes at once.
TEST_F(DocumentWindowTest, ClosingAChangedDocumentAsksByEveryWay)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    client->CmPayFileNew();
    // Field 600 is on the pay form and field 1000 on the W-2 form, so the number has to match the
    // kind of the document in that entry.
    edit(0, 600)->setText("40");
    edit(1, 1000)->setText("A-1");
    EXPECT_TRUE(window(0)->isWindowModified());
    EXPECT_TRUE(window(1)->isWindowModified());
    EXPECT_FALSE(window(2)->isWindowModified());
    // Typing back what it showed leaves a document unchanged.
    edit(1, 1000)->setText("");
    EXPECT_FALSE(window(1)->isWindowModified());
    // Changed once more, because the Ctrl+F4 part below needs a document that is asked about.
    edit(1, 1000)->setText("A-1");

    const std::string question = "Save changes to NEW ?";
    // processEvents alone does not deliver DeferredDelete events here, so they are sent by name
    // before the rest of the queue is run.
    const auto deleted = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    // The system menu's Close.
    QAction *close = nullptr;
    // The text is compared without its mnemonic mark, so it does not matter which letter carries
    // it.
    for (QAction *a : window(0)->systemMenu()->actions()) {
        if (a->text().remove(u'&') == u"Close")
            close = a;
    }
    ASSERT_NE(close, nullptr);
    seam.answers = { Answer::Cancel };
    close->trigger();
    deleted();
    EXPECT_EQ(documentCount(), 3);
    EXPECT_EQ(edit(0, 600)->text(), QStringLiteral("40"));
    // Cancel kept window 0, so the same action can be triggered again; No now takes the count from
    // 3 to 2.
    seam.answers = { Answer::No };
    close->trigger();
    deleted();
    EXPECT_EQ(documentCount(), 2);
    EXPECT_EQ(seam.shown, std::vector<std::string>(2, question));
    EXPECT_EQ(seam.shownButtons, std::vector<Buttons>(2, Buttons::YesNoCancel));

    // Ctrl+F4.
    client->setActiveSubWindow(window(1));
    edit(1, 1000)->setFocus();
    // One answer for each of the two key presses: Cancel leaves two documents, No leaves one.
    seam.answers = { Answer::Cancel, Answer::No };
    QTest::keyClick(edit(1, 1000), Qt::Key_F4, Qt::ControlModifier);
    deleted();
    EXPECT_EQ(documentCount(), 2);
    QTest::keyClick(edit(1, 1000), Qt::Key_F4, Qt::ControlModifier);
    deleted();
    EXPECT_EQ(documentCount(), 1);
    EXPECT_EQ(seam.shown.size(), 4u);

    // A double click on the system menu's icon of the untouched one.
    QMdiSubWindow *third = window(2);
    const int margin = third->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int bar = third->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, third);
    // The icon is no widget of its own, so its place is worked out: half a title bar in from the
    // frame and half a bar down. With a frame of 4 pixels and a bar of 24 that is (16, 12).
    const QPoint icon(margin + bar / 2, bar / 2);
    QTest::mouseMove(third, icon);
    QTest::mouseDClick(third, Qt::LeftButton, {}, icon);
    deleted();

    EXPECT_EQ(documentCount(), 0);
    // Two questions came from the menu and two from the keys; the double click must add none.
    EXPECT_EQ(seam.shown.size(), 4u);
    EXPECT_EQ(FreeDocumentEntry(), 0);
}

// Yes saves as Save does, and the window closes only once the document was saved.
TEST_F(DocumentWindowTest, YesSavesTheDocumentBeforeItCloses)
{
    TempDir dir;
    client->CmPayFileNew();
    edit(0, 600)->setText("40");

    // The save dialog cancelled: nothing saved, the document stays. (The results are not
    // computed again.)
    seam.answers = { Answer::Yes, Answer::No };
    seam.files = { std::nullopt };
    window(0)->close();
    // Sent although the window should stay: one closed by mistake would then be gone before the
    // count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(documentCount(), 1);

    // Yes goes to the question about the changes and No to the one about computing again. Each of
    // the two rounds asks both, so four are shown in all and the second round begins at index 2.
    seam.answers = { Answer::Yes, Answer::No };
    seam.files = { dir.path("jan.PT7") };
    window(0)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(documentCount(), 0);
    // Seven letters, two blanks, the nine characters of 40.000000 and a blank make 19, so the 40
    // typed above has to follow the leading word.
    EXPECT_EQ(dir.read("jan.PT7").substr(0, 19), "tolvane  40.000000 ");
    EXPECT_EQ(seam.shown.size(), 4u);
    EXPECT_EQ(seam.shown[2], "Save changes to NEW ?");
}

// A saved document shows no change until it is edited again, and the question names it.
TEST_F(DocumentWindowTest, ASavedDocumentIsUnchangedUntilEditedAgain)
{
    TempDir dir;
    client->CmW2FileNew();
    edit(0, 1000)->setText("A-1");
    seam.files = { dir.path("w2.PT7") };
    client->CmSaveAs();
    EXPECT_FALSE(window(0)->isWindowModified());
    // [*] is Qt's placeholder for the mark of a modified window. windowTitle() gives it back as
    // stored, while the question below names the path without it.
    EXPECT_EQ(window(0)->windowTitle(), QString::fromStdString(dir.path("w2.PT7")) + "[*]");
    edit(0, 1000)->setText("A-2");
    EXPECT_TRUE(window(0)->isWindowModified());
    seam.answers = { Answer::Cancel };
    window(0)->close();
    EXPECT_EQ(seam.shown,
              std::vector<std::string> { "Save changes to " + dir.path("w2.PT7") + " ?" });
    EXPECT_EQ(documentCount(), 1);
}

// Exit, and every other way of closing the main window, asks about each changed document:
// Cancel keeps the program running with its documents, No ends it.
TEST_F(DocumentWindowTest, ExitAsksAboutEachChangedDocument)
{
    client->CmW2FileNew();
    client->CmPayFileNew();
    client->CmW2FileNew();
    // Documents 0 and 2 are changed and document 1 is not, so a full round asks two questions, not
    // three.
    edit(0, 1000)->setText("A-1");
    edit(2, 1000)->setText("B-2");

    // The No given for the first changed document must not close it yet: the Cancel that follows
    // has to leave all three open.
    seam.answers = { Answer::No, Answer::Cancel };
    client->Command(150);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(documentCount(), 3);
    EXPECT_EQ(seam.shown, std::vector<std::string>(2, "Save changes to NEW ?"));

    // Cleared so that the count at the end covers this round alone.
    seam.shown.clear();
    seam.answers = { Answer::No, Answer::No };
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(seam.shown.size(), 2u);
}

TEST_F(DocumentWindowTest, WindowTakesItsDialogsSizeAndCannotBeMaximisedOrResized)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    for (int entry : { 0, 1 }) {
        SCOPED_TRACE(entry);
        QMdiSubWindow *w = window(entry);
        EXPECT_EQ(child(entry)->caption(), QStringLiteral("NEW"));
        EXPECT_FALSE(w->windowIcon().isNull());
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes fix the window, which is why the resize by 50 pixels
        // below must change nothing.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        const QSize size = w->size();
        EXPECT_EQ(w->widget()->size(), dialog(entry)->size());
        w->resize(size + QSize(50, 50));
        EXPECT_EQ(w->size(), size);
        for (QAction *a : w->systemMenu()->actions()) {
            const QString text = a->text().remove(u'&');
            EXPECT_NE(text, u"Maximize");
            EXPECT_NE(text, u"Size");
        }
    }
}

// A new icon for every window would leave that window's scaled pictures in the pixmap cache
// once it is gone, so a long session would grow with every window it ever opened.
TEST_F(DocumentWindowTest, EveryDocumentWindowSharesTheOneIcon)
{
    // Equal cache keys mean the same icon data. The first window is closed before the others open,
    // so the icon must outlive the window that first used it.
    client->CmPayFileNew();
    const qint64 first = window(0)->windowIcon().cacheKey();
    closeDocument(0);
    client->CmW2FileNew();
    client->CmPayFileNew();

    EXPECT_EQ(window(0)->windowIcon().cacheKey(), first);
    EXPECT_EQ(window(1)->windowIcon().cacheKey(), first);
}

TEST_F(DocumentWindowTest, MinimisedAndRestoredWindowKeepsItsSize)
{
    client->CmPayFileNew();
    QMdiSubWindow *w = window(0);
    const QSize size = w->size();
    w->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(w->isMinimized());
    // Checks that the window really shrank; without this, a minimise that did nothing would pass
    // the size check at the end.
    EXPECT_LT(w->height(), size.height());
    w->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(w->size(), size);
}

TEST_F(DocumentWindowTest, WindowCommandsArrangeWithoutResizing)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    client->CmPayFileNew();
    QList<QSize> sizes;
    for (int i = 0; i < 3; ++i)
        sizes << window(i)->size();
    // Compares with the sizes taken before the first command, so a change made by one arrangement
    // also shows after the later ones.
    auto unchanged = [&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window(i)->size(), sizes[i]);
    };

    client->Command(24362); // side by side
    EXPECT_EQ(window(0)->pos().y(), 0);
    EXPECT_EQ(window(1)->pos().y(), 0);
    EXPECT_LT(window(0)->pos().x(), window(1)->pos().x());
    EXPECT_LT(window(1)->pos().x(), window(2)->pos().x());
    unchanged();

    client->Command(24363); // one above the other
    EXPECT_EQ(window(0)->pos().x(), 0);
    EXPECT_EQ(window(2)->pos().x(), 0);
    EXPECT_LT(window(0)->pos().y(), window(1)->pos().y());
    EXPECT_LT(window(1)->pos().y(), window(2)->pos().y());
    unchanged();

    client->Command(24361);
    // In a cascade each window lies the same distance right of and below the one before, so the
    // step from 0 to 1 must equal the step from 1 to 2.
    const QPoint step = window(1)->pos() - window(0)->pos();
    EXPECT_GT(step.x(), 0);
    EXPECT_EQ(step.x(), step.y());
    EXPECT_EQ(window(2)->pos() - window(1)->pos(), step);
    unchanged();

    window(0)->showMinimized();
    window(2)->showMinimized();
    QApplication::processEvents();
    // Moved out of line first, so that arranging the icons has something to put right.
    window(0)->move(300, 10);
    client->Command(24364);
    // QRect::bottom() is top + height - 1, hence the + 1 below: a window 30 high at y = 570 has
    // its bottom at 599 and just touches the end of a viewport of 600.
    const int bottom = client->viewport()->height();
    EXPECT_EQ(window(0)->geometry().bottom() + 1, bottom);
    EXPECT_EQ(window(2)->geometry().bottom() + 1, bottom);
    EXPECT_EQ(window(0)->pos().x(), 0);
    // Window 1 is not minimised and takes no place in the row, so window 2 starts right where
    // window 0 ends.
    EXPECT_EQ(window(2)->pos().x(), window(0)->width());
    window(0)->showNormal();
    window(2)->showNormal();
    QApplication::processEvents();
    unchanged();
}

// Ctrl+F4 and Ctrl+W each close the active document, from a field of either kind of form,
// and leave the others open; the system menu shows both.
TEST_F(DocumentWindowTest, CtrlF4AndCtrlWCloseTheActiveDocument)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    client->CmPayFileNew();
    client->CmW2FileNew();
    QAction *close = nullptr;
    for (QAction *a : window(0)->systemMenu()->actions()) {
        if (a->text().remove(u'&') == u"Close")
            close = a;
    }
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->shortcuts(),
              QList<QKeySequence>(
                      { QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W) }));

    struct Press
    {
        int entry, field;
        Qt::Key key;
    };
    // Tries each of the two keys from each kind of form. Entries 1 and 3 are W-2 documents with
    // field 1000, entries 0 and 2 pay documents with field 600. Closing one leaves the others at
    // their entries, so these numbers hold for the whole loop.
    const Press presses[] = {
        { 1, 1000, Qt::Key_W },
        { 2, 600, Qt::Key_F4 },
        { 0, 600, Qt::Key_W },
        { 3, 1000, Qt::Key_F4 },
    };
    int open = 4;
    for (const Press &p : presses) {
        SCOPED_TRACE(p.entry);
        // Kept because the entry no longer leads to this window once it is closed; afterwards the
        // pointer is only compared, not followed.
        QMdiSubWindow *closing = window(p.entry);
        client->setActiveSubWindow(closing);
        edit(p.entry, p.field)->setFocus();
        QTest::keyClick(edit(p.entry, p.field), p.key, Qt::ControlModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        --open;
        EXPECT_EQ(documentCount(), open);
        EXPECT_FALSE(client->subWindowList().contains(closing));
    }
    EXPECT_TRUE(seam.shown.empty());
}
