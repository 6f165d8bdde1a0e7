/*
 * Tests the main window's menu: the items and their command ids, and how their enabled state
 * follows the table of menu flags as documents open and close. Commands are given as a user gives
 * them, by mouse, mnemonic or shortcut key, and a QSignalSpy on the client's commandReceived shows
 * which of them got through. The tests that loop over commands start each case with ResetDocuments
 * and EvMenuEnable and close their windows at its end, so one case does not enable items for the
 * next.
 */
#include "shell/mdiframe.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "commands/mdiclien.h"
#include "core/shell/mdichild.h"
#include "core/shell/misc.h"
#include "tests/platform/desktoptest.h"

namespace {

class FrameTest : public DesktopTest
{
protected:
    // The menu bar's popup titled text.
    QMenu *popup(const char *text) const
    {
        for (QAction *a : frame->menuBar()->actions()) {
            if (a->text() == QString::fromLatin1(text))
                return a->menu();
        }
        return nullptr;
    }

    // Opens the popup that holds command id as a user does, with the mouse, and clicks it.
    void clickItem(int id)
    {
        QAction *item = frame->commandAction(id);
        QMenu *menu = nullptr;
        // An action can be associated with objects other than a menu, so the list is searched for
        // the first QMenu.
        for (QObject *o : item->associatedObjects()) {
            if ((menu = qobject_cast<QMenu *>(o)))
                break;
        }
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(menu, nullptr);
        menu->popup(frame->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        // The item's rectangle is in the menu's own coordinates, which is what mouseClick expects
        // for its position.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QApplication::processEvents();
        // A click on a disabled item need not close the popup, so it is hidden here in either
        // case.
        menu->hide();
    }

    // Opens the popup with Alt and its mnemonic, then presses the item's mnemonic.
    void pressMnemonics(char popupKey, char itemKey)
    {
        // Turns a letter into its key code by its distance from 'a': 'f' is 5 further on, and
        // Qt::Key_A + 5 is Qt::Key_F. Only lower-case letters work.
        QTest::keyClick(frame.get(), Qt::Key(Qt::Key_A + (popupKey - 'a')), Qt::AltModifier);
        QApplication::processEvents();
        QWidget *menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key(Qt::Key_A + (itemKey - 'a')));
        QApplication::processEvents();
        // A popup stays open when its item is disabled and would take the keys pressed next.
        // Nested popups are closed one after the other until none is active.
        while (QWidget *open = QApplication::activePopupWidget())
            open->close();
    }
};

struct MenuCase
{
    const char *popup;
    const char *text;
    int id;
};

} // namespace

TEST_F(FrameTest, TitleIconAndMenuAreTheProgramsOwn)
{
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tolvane 96 For Windows"));
    EXPECT_FALSE(frame->windowIcon().isNull());

    QStringList popups;
    for (QAction *a : frame->menuBar()->actions())
        popups << a->text();
    EXPECT_EQ(popups, QStringList({ "&File", "&Calc", "&Window", "&Help" }));

    // Every item, separators as "-", a popup as ">" and its title.
    const QStringList expected = {
        "&File: >&New",
        "&File: &Open...",
        "&File: &Save",
        "&File: Save &as...",
        "&File: -",
        "&File: &Print...",
        "&File: P&rinter setup...",
        "&File: -",
        "&File: E&xit\tALT+F4",
        "&New: &Pay File",
        "&New: &W2",
        "&Calc: &Pay Calculation",
        "&Calc: &W2 Calculation",
        "&Window: &Cascade",
        "&Window: &Tile vertical",
        "&Window: Tile &horizontal",
        "&Window: Arrangr &icons",
        "&Help: &Search",
        "&Help: &Contents",
        "&Help: &Using help",
        "&Help: -",
        "&Help: &About...",
    };
    // The menus are flattened into one list of strings, so a single comparison covers texts,
    // order, separators and nesting.
    QStringList items;
    QList<QMenu *> menus;
    for (QAction *a : frame->menuBar()->actions())
        menus << a->menu();
    // The list grows during the walk, so its size is read again on each turn.
    for (int i = 0; i < menus.size(); ++i) {
        for (QAction *a : menus[i]->actions()) {
            if (a->isSeparator())
                items << menus[i]->title() + ": -";
            else if (a->menu()) {
                items << menus[i]->title() + ": >" + a->text();
                // Inserted right behind its parent, so the items of New come after all those of
                // File and before those of Calc, the order expected above.
                menus.insert(i + 1, a->menu());
            } else
                items << menus[i]->title() + ": " + a->text();
        }
    }
    EXPECT_EQ(items, expected);
}

TEST_F(FrameTest, ItemsCarryTheirCommandIds)
{
    constexpr MenuCase cases[] = {
        { "&File", "&Pay File", 100 },
        { "&File", "&W2", 105 },
        { "&File", "&Open...", 110 },
        { "&File", "&Save", 120 },
        { "&File", "Save &as...", 130 },
        { "&File", "&Print...", 140 },
        { "&File", "P&rinter setup...", 145 },
        { "&File", "E&xit\tALT+F4", 150 },
        { "&Calc", "&Pay Calculation", 300 },
        { "&Calc", "&W2 Calculation", 310 },
        { "&Window", "&Cascade", 24361 },
        { "&Window", "&Tile vertical", 24362 },
        { "&Window", "Tile &horizontal", 24363 },
        { "&Window", "Arrangr &icons", 24364 },
        { "&Help", "&Search", 410 },
        { "&Help", "&Contents", 400 },
        { "&Help", "&Using help", 420 },
        { "&Help", "&About...", 430 },
    };
    // commandAction is looked up by id alone and the text then tells whether it gave the right
    // item, mnemonic mark and tab included.
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.id);
        QAction *a = frame->commandAction(c.id);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromLatin1(c.text));
    }
}

TEST_F(FrameTest, AtStartSaveSaveAsPrintAndBothCalculationsAreDisabled)
{
    // Besides the five commands that need a document, the help items 410 and 420 start disabled
    // too. This list and the next together hold the eighteen ids of the test above.
    for (int id : { 120, 130, 140, 300, 310, 410, 420 }) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(frame->commandAction(id)->isEnabled());
    }
    for (int id : { 100, 105, 110, 145, 150, 400, 430, 24361, 24362, 24363, 24364 }) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(frame->commandAction(id)->isEnabled());
    }
}

TEST_F(FrameTest, ItemsFollowTheTableThroughItsEvents)
{
    struct Step
    {
        const char *name;
        std::function<void()> event;
        // saveEnabled stands for Save, Save as and Print (120, 130, 140) together, which need a
        // document of either kind; the other two follow the pay and the W-2 calculation.
        bool saveEnabled, payEnabled, w2Enabled;
    };
    // The steps build on each other and must stay in this order. The pay documents take entries 0
    // and 1 and the W-2 entry 2; closing 2 turns off 310, closing 0 changes nothing as a pay
    // document is left, and closing 1 turns everything off. Which document is active plays no
    // part: a W-2 in front leaves Pay Calculation enabled.
    const Step steps[] = {
        { "new pay document", [&] { client->CmPayFileNew(); }, true, true, false },
        { "second pay document", [&] { client->CmPayFileNew(); }, true, true, false },
        { "new W-2 document", [&] { client->CmW2FileNew(); }, true, true, true },
        { "active W-2 keeps Pay Calculation", [&] { client->setActiveSubWindow(window(2)); }, true,
          true, true },
        { "closing the W-2 document", [&] { closeDocument(2); }, true, true, false },
        { "closing one of two pay documents", [&] { closeDocument(0); }, true, true, false },
        { "closing the last document", [&] { closeDocument(1); }, false, false, false },
        { "a W-2 document alone", [&] { client->CmW2FileNew(); }, true, false, true },
        { "closing it", [&] { closeDocument(0); }, false, false, false },
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.event();
        for (int id : { 120, 130, 140 })
            EXPECT_EQ(frame->commandAction(id)->isEnabled(), s.saveEnabled) << id;
        EXPECT_EQ(frame->commandAction(300)->isEnabled(), s.payEnabled);
        EXPECT_EQ(frame->commandAction(310)->isEnabled(), s.w2Enabled);
    }
}

TEST_F(FrameTest, ItemsAreRefreshedWhenTheirPopupOpens)
{
    SetMenuArray(400, 0); // a change no event announced
    // EvMenuEnable is not called, so the action can only learn of the new flag when the popup is
    // shown.
    QMenu *help = popup("&Help");
    help->popup(QPoint(0, 0));
    QApplication::processEvents();
    EXPECT_FALSE(frame->commandAction(400)->isEnabled());
    help->hide();
}

struct UnreachableCase
{
    int id;
    char popupKey, itemKey;
    QKeySequence habitKey; // what a user might press for it elsewhere
    // 1 for a pay document, 2 for a W-2.
    int kindThatEnables;
};

TEST_F(FrameTest, DisabledCommandIsUnreachableByMenuMnemonicOrShortcut)
{
    const UnreachableCase cases[] = {
        { 120, 'f', 's', QKeySequence(Qt::CTRL | Qt::Key_S), 1 },
        { 130, 'f', 'a', QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), 2 },
        { 140, 'f', 'p', QKeySequence(Qt::CTRL | Qt::Key_P), 1 },
        { 300, 'c', 'p', QKeySequence(Qt::Key_F9), 1 },
        { 310, 'c', 'w', QKeySequence(Qt::SHIFT | Qt::Key_F9), 2 },
    };
    for (const UnreachableCase &c : cases) {
        SCOPED_TRACE(c.id);
        // The table is reset first and the menu brought in line with it after, so the command
        // starts out disabled in both.
        ResetDocuments();
        frame->EvMenuEnable();
        QSignalSpy received(client, &TTLVMDIClient::commandReceived);

        // All three ways are tried while the command is disabled, and not one may reach the
        // client.
        clickItem(c.id);
        pressMnemonics(c.popupKey, c.itemKey);
        QTest::keySequence(frame.get(), c.habitKey);
        EXPECT_EQ(received.count(), 0);

        // The same routes reach the client once a document enables the command.
        if (c.kindThatEnables == 1)
            client->CmPayFileNew();
        else
            client->CmW2FileNew();
        // Emptied so that the count below covers just the click and the mnemonics.
        received.clear();
        clickItem(c.id);
        pressMnemonics(c.popupKey, c.itemKey);
        // One signal from the click and one from the mnemonics; the habit key is pressed only
        // while the command is disabled.
        ASSERT_EQ(received.count(), 2);
        EXPECT_EQ(received[0][0].toInt(), c.id);
        EXPECT_EQ(received[1][0].toInt(), c.id);

        // subWindowList() returns a list of its own, so closing windows does not disturb the loop.
        for (QMdiSubWindow *w : client->subWindowList())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FrameTest, ExitAltF4AndCtrlQCloseTheFrameWithoutAQuestion)
{
    // Neither document is edited, which is why leaving the program asks nothing.
    client->CmPayFileNew();
    client->CmW2FileNew();
    client->Command(150);
    EXPECT_FALSE(frame->isVisible());

    for (const QKeySequence &key :
         { QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q) }) {
        SCOPED_TRACE(key.toString().toStdString());
        // Closing only hides the frame here, so it is shown again for each key; the events are run
        // so that the window is up before the key arrives.
        frame->show();
        QApplication::processEvents();
        QTest::keySequence(frame.get(), key);
        EXPECT_FALSE(frame->isVisible());
    }
    EXPECT_TRUE(seam.shown.empty());
    // The item keeps its old text, which shows Alt+F4.
    EXPECT_EQ(frame->commandAction(150)->shortcuts(),
              QList<QKeySequence>(
                      { QKeySequence(Qt::ALT | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Q) }));
}

struct KeyCase
{
    int id;
    QKeySequence key;
    const char *shown; // as the menu shows it
    int kindThatEnables; // 0: enabled at start
};

// Each key is its item's: it runs the command from a document's field exactly while the
// item is enabled, even when the table changed without telling the menu.
TEST_F(FrameTest, EachCommandsKeyRunsItOnlyWhileItsItemIsEnabled)
{
    const KeyCase cases[] = {
        { 100, QKeySequence(Qt::CTRL | Qt::Key_N), "Ctrl+N", 0 },
        { 110, QKeySequence(Qt::CTRL | Qt::Key_O), "Ctrl+O", 0 },
        { 120, QKeySequence(Qt::CTRL | Qt::Key_S), "Ctrl+S", 1 },
        { 130, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Ctrl+Shift+S", 2 },
        { 140, QKeySequence(Qt::CTRL | Qt::Key_P), "Ctrl+P", 2 },
        { 400, QKeySequence(Qt::Key_F1), "F1", 0 },
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.id);
        ResetDocuments();
        // This test sets single flags by hand, so the table is put back as well; EvMenuEnable must
        // come last to carry it over to the items.
        ResetMenuArray();
        frame->EvMenuEnable();
        QAction *item = frame->commandAction(c.id);
        EXPECT_EQ(item->shortcut().toString(QKeySequence::NativeText),
                  QString::fromLatin1(c.shown));
        QSignalSpy received(client, &TTLVMDIClient::commandReceived);

        if (c.kindThatEnables == 0) {
            // Disabled in the table alone, then in the menu too.
            SetMenuArray(c.id, 0);
            // The menu has not been told, so the item still counts as enabled and the key has to
            // be stopped by the flag in the table.
            QTest::keySequence(frame.get(), c.key);
            frame->EvMenuEnable();
            QTest::keySequence(frame.get(), c.key);
            SetMenuArray(c.id, 1);
            // Also gives the test a field to press the key in. Opening the document must refresh
            // the item after the flag was set back, as no EvMenuEnable follows.
            client->CmPayFileNew();
        } else {
            QTest::keySequence(frame.get(), c.key);
            if (c.kindThatEnables == 1)
                client->CmPayFileNew();
            else
                client->CmW2FileNew();
        }
        // Counts from the start of the case, so it covers the presses made while the item was
        // disabled as well as the direct CmPayFileNew or CmW2FileNew call, which must not count as
        // a command.
        EXPECT_EQ(received.count(), 0);
        EXPECT_TRUE(item->isEnabled());

        // A kind of 2 opened a W-2, whose field is 1000; otherwise entry 0 is a pay document with
        // field 600.
        QWidget *field = edit(0, c.kindThatEnables == 2 ? 1000 : 600);
        field->setFocus();
        QTest::keySequence(field, c.key);
        // Exactly one: the edit field must not swallow the key, and the command must not run
        // twice.
        ASSERT_EQ(received.count(), 1);
        EXPECT_EQ(received[0][0].toInt(), c.id);

        for (QMdiSubWindow *w : client->subWindowList())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The F1 case can leave the help window open, which is not among the windows closed above.
        if (QWidget *help = client->helpWindow())
            help->close();
    }
}

TEST_F(FrameTest, WindowPopupListsTheDocumentsAndActivatesTheChosenOne)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    QMenu *menu = frame->windowMenu();
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    QStringList titles;
    QAction *first = nullptr;
    for (QAction *a : menu->actions()) {
        // A digit after the mark tells documents from fixed items: "&1 NEW" matches, "&Cascade"
        // does not. A separator has no text and fails startsWith, so at(1) is not reached for it.
        if (a->text().startsWith(u'&') && a->text().at(1).isDigit()) {
            titles << a->text();
            if (!first)
                first = a;
        }
    }
    // Both documents are called NEW, so only the number tells them apart.
    EXPECT_EQ(titles, QStringList({ "&1 NEW", "&2 NEW" }));
    ASSERT_NE(first, nullptr);
    // The older document is chosen, so a window that is active merely for being the newest would
    // not pass.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(first).center());
    QApplication::processEvents();
    EXPECT_EQ(client->activeSubWindow(), window(0));
    EXPECT_EQ(client->WhoHasFocus(), 0);
}
