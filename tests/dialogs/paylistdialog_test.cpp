/*
 * Drives the pay file list dialog through its real widgets and checks what it shows, what enters
 * the chosen list and how it closes. A test writes files into a temporary directory or presets the
 * list, calls openList, acts by key, click or double click, and then compares the list boxes with
 * the stored names that Listed returns. Files and list come before openList, because the dialog
 * reads both as it opens. Notices are read back from seam.shown, and replies to them are queued in
 * seam.answers beforehand. Entering a directory changes the current directory of the whole
 * process, which tests therefore share.
 */
#include "dialogs/paylistdialog.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include "core/files/file.h"
#include "core/include/global.h"
#include "resources/dialogs.h"
#include "tests/dialogs/fadtest.h"

namespace {

namespace fs = std::filesystem;

// Content that ADD accepts: the word tolvane, blanks, then two numbers. A file that begins with
// tolvane2 is refused in AddTakesPayFilesOnlyAndTellsWhy, so what follows the word matters too.
const std::string PayBytes = "tolvane  40.000000 12.500000 ";

using FileListDialogTest = FileListTest;

// Control 4060 shows the current directory, shortened when its path is long. Tests that need the
// real path compare currentDirectory() instead.
QString labelText(TFADDialog &d)
{
    return qobject_cast<QLabel *>(d.control(4060))->text();
}

// The combo box is editable, and its inner line edit is where typed keys must go and where the
// length limit is kept.
QLineEdit *patternEdit(TFADDialog &d)
{
    return d.ptComboBox1->lineEdit();
}

} // namespace

TEST_F(FileListDialogTest, IsBuiltFromTemplate50WithItsCreatedControlsInPixels)
{
    const DialogTemplate *t = FindDialog(50);
    // An ASSERT, because the lines below read through the pointer.
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->caption, "W2 Pay File Add & Deletion");
    EXPECT_STREQ(t->face, "MS Sans Serif");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(QRect(t->x, t->y, t->cx, t->cy), QRect(27, 16, 310, 155));

    auto d = openList();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("W2 Pay File Add & Deletion"));
    EXPECT_TRUE(d->isWindow());

    // Places here are in dialog units, which toPixels converts before the comparison.
    const struct
    {
        int id;
        const char *text;
        QRect units;
    } buttons[] = {
        { 4070, "ADD", { 11, 132, 44, 16 } },
        { 4075, "DELETE", { 96, 132, 44, 16 } },
        { 1, "DONE", { 176, 132, 44, 16 } },
        { 2, "CANCEL", { 256, 132, 44, 16 } },
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.text);
        auto *button = qobject_cast<QPushButton *>(d->control(b.id));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString(b.text));
        // Just x and the size must match the converted units. The y may come out larger, since the
        // boxes above have fixed pixel places and the buttons must stay under them.
        const QRect units =
                d->toPixels(b.units.x(), b.units.y(), b.units.width(), b.units.height());
        EXPECT_EQ(button->x(), units.x());
        EXPECT_EQ(button->size(), units.size());
        // Below the boxes, whatever the font makes of the units.
        EXPECT_GE(button->y(), std::max(units.y(), 55 + 150));
        // A widget's geometry is relative to its parent, so the client rectangle is moved to the
        // origin before the two are compared.
        EXPECT_TRUE(QRect(QPoint(), d->clientRect().size()).contains(button->geometry()));
        // Of the four buttons DONE alone is the default. Enter is expected to accept the dialog
        // even while ADD has the focus.
        EXPECT_EQ(button->isDefault(), b.id == 1);
    }

    // These four stand at fixed pixels, so a change of font must not move them. The columns start
    // 173 pixels apart, at 13, 186 and 359, and with a width of 148 leave gaps of 25.
    const struct
    {
        QWidget *widget;
        QRect pixels;
        const char *name;
    } created[] = {
        { d->ptListBox1, { 13, 55, 148, 150 }, "Files" },
        { d->ptListBox2, { 186, 55, 148, 150 }, "Directories" },
        { d->ptListBox3, { 359, 55, 148, 150 }, "File List" },
        { d->ptComboBox1, { 13, 25, 148, 20 }, "File Name" },
    };
    for (const auto &c : created) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.widget->parentWidget(), d->content());
        EXPECT_EQ(c.widget->geometry(), c.pixels);
        EXPECT_EQ(c.widget->accessibleName(), QString(c.name));
        EXPECT_TRUE(QRect(QPoint(), d->clientRect().size()).contains(c.pixels));
    }
    EXPECT_TRUE(d->ptComboBox1->isEditable());
    EXPECT_EQ(patternEdit(*d)->maxLength(), 11);

    // Label 4060 is left out because its text is the current directory, which differs from run to
    // run.
    QStringList labels;
    for (QObject *child : d->content()->children()) {
        if (auto *label = qobject_cast<QLabel *>(child); label && label != d->control(4060))
            labels << label->text();
    }
    EXPECT_EQ(labels, (QStringList { "File &Name:", "File List", "Directories:" }));

    // Focus starts in the pattern field and Tab goes in reading order; Alt+N comes back.
    QWidget *order[] = { d->ptComboBox1,   d->ptListBox1,    d->ptListBox2, d->ptListBox3,
                         d->control(4070), d->control(4075), d->control(1), d->control(2) };
    QApplication::setActiveWindow(d.get());
    EXPECT_TRUE(d->ptComboBox1->hasFocus());
    // The first control already has the focus, so subspan(1) skips it and seven Tab keys visit the
    // other seven.
    for (QWidget *next : std::span(order).subspan(1)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The key goes to the dialog, not to the focused button. The ampersand in "File &Name:" makes
    // the shortcut, and the label has to pass the focus on to the pattern field.
    QTest::keyClick(d.get(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(d->ptComboBox1->hasFocus());
}

// The pattern field, placed in pixels, covers none of the directory label, placed in dialog
// units: the label starts right of the field and keeps its right edge, so "/" shows.
TEST_F(FileListDialogTest, TheDirectoryLabelStandsClearOfThePatternField)
{
    auto d = openList();
    auto *label = qobject_cast<QLabel *>(d->control(4060));
    ASSERT_NE(label, nullptr);
    const QRect field = d->ptComboBox1->geometry();
    // Where the template puts the label. Its right edge, top and height must survive, so only the
    // left edge may move: the label is narrowed, not shifted.
    const QRect units = d->toPixels(106, 16, 85, 16);
    EXPECT_FALSE(label->geometry().intersects(field));
    EXPECT_GT(label->x(), field.right());
    EXPECT_EQ(label->geometry().right(), units.right());
    EXPECT_EQ(label->y(), units.y());
    EXPECT_EQ(label->height(), units.height());

    // The root's one character is drawn where the dialog shows it.
    label->setText(QStringLiteral("/"));
    const QImage image = d->content()->grab(label->geometry()).toImage();
    // A pixel counts as ink when it is more than 64 grey levels darker than the window colour, so
    // slight shading is ignored. With a window grey of 240 a pixel must be below 176. This
    // presumes dark text on a lighter window.
    const int paper = qGray(d->palette().color(QPalette::Window).rgb());
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < paper - 64 ? 1 : 0;
    EXPECT_GT(ink, 0);
}

TEST_F(FileListDialogTest, FirstRunShowsTheDirectorySortedWithoutRegardToCase)
{
    dir.write("b.pt7", PayBytes);
    dir.write("A.PT7", PayBytes);
    dir.write("notes", "hello");
    // The content is that of a good pay file, so it can only be the leading dot that keeps this
    // name out of the box.
    dir.write(".hidden", PayBytes);
    fs::create_directory(dir.path("sub"));
    fs::create_directory(dir.path("Data"));

    auto d = openList();
    EXPECT_EQ(d->ptComboBox1->currentText(), QStringLiteral("*.*"));
    // The "*.*" is just text in the edit field, not an entry of the drop-down list.
    EXPECT_EQ(d->ptComboBox1->count(), 0);
    EXPECT_EQ(Texts(d->ptListBox1), (QStringList { "A.PT7", "b.pt7", "notes" }));
    // Directories appear in brackets with the parent first. Tests must pass the bracketed text to
    // choose one.
    EXPECT_EQ(Texts(d->ptListBox2), (QStringList { "[..]", "[Data]", "[sub]" }));
    EXPECT_TRUE(Texts(d->ptListBox3).isEmpty());
    // The temporary directory's path is longer than 21 bytes: its first two, "...", its
    // last 16.
    const std::string root = dir.root();
    // The shortened text has 2 + 3 + 16 = 21 characters, so the expectation below holds only for a
    // longer path. For example, the 23 characters of /tmp/abcdefghijklmnopqr would show as
    // /t...cdefghijklmnopqr.
    ASSERT_GT(root.size(), 21u);
    EXPECT_EQ(labelText(*d),
              QString::fromStdString(root.substr(0, 2) + "..." + root.substr(root.size() - 16)));
}

TEST_F(FileListDialogTest, PatternFollowsEveryKeystrokeAndComesBackEmptied)
{
    dir.write("a.pt7", PayBytes);
    // Shows that case is ignored in sorting: by byte value B (66) would come before a (97), yet
    // a.pt7 is expected first.
    dir.write("B.PT7", PayBytes);
    dir.write("c.txt", "hello");
    auto d = openList();
    QLineEdit *pattern = patternEdit(*d);
    pattern->selectAll();
    // A pattern has to cover the whole name, so "*.tx" does not find c.txt and the box is empty
    // until the last t is typed.
    QTest::keyClicks(pattern, "*.tx");
    EXPECT_EQ(Texts(d->ptListBox1), QStringList {});
    QTest::keyClick(pattern, Qt::Key_T);
    EXPECT_EQ(Texts(d->ptListBox1), QStringList { "c.txt" });
    pattern->selectAll();
    QTest::keyClicks(pattern, "*.pt7");
    EXPECT_EQ(Texts(d->ptListBox1), (QStringList { "a.pt7", "B.PT7" }));
    // The model must have followed the typing too, not just the widgets.
    EXPECT_EQ(d->model().pattern(), "*.pt7");

    // Emptied, the field shows "*.*" again and the box every file.
    pattern->selectAll();
    QTest::keyClick(pattern, Qt::Key_Backspace);
    EXPECT_EQ(d->ptComboBox1->currentText(), QStringLiteral("*.*"));
    EXPECT_EQ(Texts(d->ptListBox1), (QStringList { "a.pt7", "B.PT7", "c.txt" }));

    // The field takes 11 characters, and Enter puts nothing into its list.
    pattern->selectAll();
    // Fourteen letters are typed; l, m and n must reach neither the field nor the model.
    QTest::keyClicks(pattern, "abcdefghijklmn");
    EXPECT_EQ(d->ptComboBox1->currentText(), QStringLiteral("abcdefghijk"));
    EXPECT_EQ(d->model().pattern(), "abcdefghijk");
    EXPECT_EQ(d->ptComboBox1->count(), 0);
}

TEST_F(FileListDialogTest, AddTakesPayFilesOnlyAndTellsWhy)
{
    dir.write("pay.pt7", PayBytes);
    // A W-2 file under a pay file's extension: the content decides, not the name.
    writeW2("form.pt7");
    dir.write("letter.txt", "Dear tolvane");
    // Its content is good, so the refusal can only come from the blank in the name, which has a
    // notice of its own.
    dir.write("with blank.pt7", PayBytes);
    dir.write("magicless.pt7", "tolvane2 1.0 ");

    // An empty shown means that the file is accepted without a notice; chosen is what the third
    // box holds after ADD.
    const struct
    {
        const char *file;
        std::vector<std::string> shown;
        QStringList chosen;
    } cases[] = {
        { "pay.pt7", {}, { "pay.pt7" } },
        { "form.pt7", { "This is not a Tolvane file !" }, {} },
        { "letter.txt", { "This is not a Tolvane file !" }, {} },
        { "magicless.pt7", { "This is not a Tolvane file !" }, {} },
        { "with blank.pt7", { "This file name can not be listed !" }, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // The stored list and the recorded notices outlive a dialog, so both are emptied for each
        // case. Otherwise an accepted file would still be listed in the next one.
        SetList({});
        seam.shown.clear();
        auto d = openList();
        AddFile(*d, c.file);
        EXPECT_EQ(seam.shown, c.shown);
        EXPECT_EQ(Texts(d->ptListBox3), c.chosen);
        // The stored list must agree with the box: one name after an accepted file, none after a
        // refused one.
        EXPECT_EQ(Listed().size(), static_cast<std::size_t>(c.chosen.size()));
        // The file box keeps its entries and its choice.
        EXPECT_EQ(d->ptListBox1->currentItem()->text(), QString(c.file));
    }
}

TEST_F(FileListDialogTest, AFileGoneBeforeAddIsReportedAndNotListed)
{
    dir.write("pay.pt7", PayBytes);
    // The dialog reads the directory while the file is still there. The entry stays in the box
    // after the removal, so AddFile can choose a name that has no file.
    auto d = openList();
    fs::remove(dir.path("pay.pt7"));
    // Ok asks for another try, which fails again and brings up the same notice; Cancel then gives
    // up. Hence two notices for one ADD.
    seam.answers = { Answer::Ok, Answer::Cancel };
    AddFile(*d, "pay.pt7");
    EXPECT_EQ(seam.shown,
              (std::vector<std::string> { "Error checking file, retry ?",
                                          "Error checking file, retry ?" }));
    EXPECT_TRUE(Texts(d->ptListBox3).isEmpty());
    EXPECT_TRUE(Listed().empty());
}

TEST_F(FileListDialogTest, ChosenFilesAreSortedAndANameStartingAListedOneIsNotAdded)
{
    for (const char *name : { "b.pt7", "A.PT7", "a.pt", "c.pt7" })
        dir.write(name, PayBytes);
    auto d = openList();
    AddFile(*d, "c.pt7");
    AddFile(*d, "b.pt7");
    AddFile(*d, "A.PT7");
    // A name is refused when it is the start of a listed one, case ignored. The second b.pt7 is
    // the start of itself, so duplicates fall under the same rule, and a.pt is the start of A.PT7.
    AddFile(*d, "b.pt7");
    AddFile(*d, "a.pt");
    // These refusals are silent, unlike those for a wrong content or a full list.
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(Texts(d->ptListBox3), (QStringList { "A.PT7", "b.pt7", "c.pt7" }));
    EXPECT_EQ(Listed(), (std::vector<std::string> { "A.PT7", "b.pt7", "c.pt7" }));

    // DELETE takes the chosen entry out of the list at once; with none chosen, nothing.
    ClickEntry(d->ptListBox3, "b.pt7");
    ClickButton(*d, 4075);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "A.PT7", "c.pt7" }));
    // The deletion leaves no entry chosen. If a neighbour were chosen instead, this second click
    // would take out another name.
    ClickButton(*d, 4075);
    EXPECT_EQ(Listed(), (std::vector<std::string> { "A.PT7", "c.pt7" }));
}

TEST_F(FileListDialogTest, AListOfAHundredStartsWithItsFirst99)
{
    std::vector<std::string> names;
    // Counting from 100 gives three digits throughout, so the names sort in the order they are
    // made, p100 to p199.
    for (int k = 0; k < 100; ++k)
        names.push_back("p" + std::to_string(100 + k) + ".pt7");
    SetList(names);
    auto d = openList();
    EXPECT_EQ(d->ptListBox3->count(), 99);
    // Index 98 is the 99th entry, 100 + 98 = 198. The last name, p199.pt7, is dropped.
    EXPECT_EQ(d->ptListBox3->item(98)->text(), QStringLiteral("p198.pt7"));
    names.pop_back();
    // Opening the dialog cuts the stored list as well as the box, before a button is pressed.
    EXPECT_EQ(Listed(), names);
}

// A list file holds 99 names: ADD, Enter and a double click on the file box all refuse a
// 100th with a notice and leave the list as it was.
TEST_F(FileListDialogTest, AFullListRefusesTheHundredthFile)
{
    std::vector<std::string> names;
    // Fills the list exactly to its limit, p100 to p198, so that one more file is the first too
    // many.
    for (int k = 0; k < 99; ++k)
        names.push_back("p" + std::to_string(100 + k) + ".pt7");
    SetList(names);
    dir.write("x.pt7", PayBytes);
    auto d = openList();

    AddFile(*d, "x.pt7");
    // AddFile has left x.pt7 chosen in the file box, so Enter acts on that entry once the box has
    // the focus.
    d->ptListBox1->setFocus();
    QTest::keyClick(d->ptListBox1, Qt::Key_Return);
    DoubleClickEntry(d->ptListBox1, "x.pt7");

    const std::string full = "The list is full: a W-2 form sums at most 99 pay files.";
    EXPECT_EQ(seam.shown, (std::vector<std::string> { full, full, full }));
    // The notice offers just Ok, so no answer is queued for it.
    EXPECT_EQ(seam.shownButtons, (std::vector<Buttons> { Buttons::Ok, Buttons::Ok, Buttons::Ok }));
    EXPECT_EQ(d->ptListBox3->count(), 99);
    EXPECT_TRUE(d->ptListBox3->findItems("x.pt7", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(Listed(), names);

    // One taken out, the file goes in.
    seam.shown.clear();
    ClickEntry(d->ptListBox3, "p100.pt7");
    ClickButton(*d, 4075);
    AddFile(*d, "x.pt7");
    EXPECT_TRUE(seam.shown.empty());
    // With p100.pt7 gone there are 98 names, and x sorts after p, so the new one takes the last
    // place, index 98.
    EXPECT_EQ(d->ptListBox3->item(98)->text(), QStringLiteral("x.pt7"));
    EXPECT_EQ(Listed().back(), "x.pt7");
}

// Reading a folder can take a while: the boxes are filled under the busy cursor, and the
// cursor comes back once they are.
TEST_F(FileListDialogTest, BoxesAreFilledUnderTheBusyCursor)
{
    dir.write("a.pt7", PayBytes);
    dir.write("b.txt", "hello");
    fs::create_directory(dir.path("sub"));
    dir.write("sub/inner.pt7", PayBytes);
    auto d = openList();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // One cursor shape for each insertion of rows. Where no busy cursor is set an arrow is
    // recorded, so the gap counts as a failure rather than going unnoticed.
    std::vector<Qt::CursorShape> whileFilling;
    // Connected after opening, so the record covers the refills caused by typing a pattern and by
    // entering a directory, not the first filling.
    for (QListWidget *box : { d->ptListBox1, d->ptListBox2 }) {
        QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, d.get(), [&whileFilling] {
            const QCursor *cursor = QApplication::overrideCursor();
            whileFilling.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        });
    }
    QLineEdit *pattern = patternEdit(*d);
    pattern->selectAll();
    QTest::keyClicks(pattern, "*.pt7");
    ASSERT_EQ(Texts(d->ptListBox1), QStringList { "a.pt7" });
    DoubleClickEntry(d->ptListBox2, "[sub]");
    ASSERT_EQ(Texts(d->ptListBox1), QStringList { "inner.pt7" });

    // Without this check an empty record would pass the comparison below as 0 equal to 0.
    ASSERT_FALSE(whileFilling.empty());
    EXPECT_EQ(std::count(whileFilling.begin(), whileFilling.end(), Qt::WaitCursor),
              static_cast<long>(whileFilling.size()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Each double click has its key: the box it happens on decides what it does.
TEST_F(FileListDialogTest, DoubleClickAndEnterOnEachBoxDoTheSame)
{
    dir.write("a.pt7", PayBytes);
    fs::create_directory(dir.path("sub"));
    dir.write("sub/inner.pt7", PayBytes);

    const struct
    {
        const char *name;
        bool byKey;
    } ways[] = { { "double click", false }, { "Enter", true } };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // The dialog lists the process's current directory. Setting it back here keeps a first
        // round that failed halfway from upsetting the second.
        ASSERT_EQ(chdir(dir.root().c_str()), 0);
        SetList({});
        auto d = openList();
        // Does one action either way. Enter works on the focused box and its chosen entry, so the
        // entry is clicked and the box focused first.
        auto act = [&](QListWidget *box, const QString &text) {
            if (way.byKey) {
                ClickEntry(box, text);
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                DoubleClickEntry(box, text);
            }
        };
        act(d->ptListBox1, "a.pt7");
        EXPECT_EQ(Listed(), std::vector<std::string> { "a.pt7" });
        // The same gesture that added the file from the first box takes it out again on the third.
        act(d->ptListBox3, "a.pt7");
        EXPECT_TRUE(Listed().empty());
        act(d->ptListBox2, "[sub]");
        EXPECT_EQ(currentDirectory(), dir.path("sub"));
        EXPECT_EQ(Texts(d->ptListBox1), QStringList { "inner.pt7" });
        EXPECT_EQ(Texts(d->ptListBox2), QStringList { "[..]" });
        // DONE is the default button, so a box that let Enter through would accept the dialog
        // here.
        EXPECT_TRUE(d->isVisible()) << "Enter on a box must not close the dialog";
        // And back up.
        act(d->ptListBox2, "[..]");
        EXPECT_EQ(currentDirectory(), dir.root());
        EXPECT_EQ(Texts(d->ptListBox1), QStringList { "a.pt7" });
        EXPECT_EQ(Texts(d->ptListBox2), (QStringList { "[..]", "[sub]" }));
    }
}

TEST_F(FileListDialogTest, EnterElsewherePressesDoneAndEscapeOrCloseCancels)
{
    const struct
    {
        const char *name;
        std::function<void(TFADDialog &)> act;
        // What exec must return. The test itself closes a dialog left open with -1, which matches
        // neither result, so the case fails instead of hanging.
        int result;
    } cases[] = {
        { "Enter in the pattern field",
          [](TFADDialog &d) {
              d.ptComboBox1->setFocus();
              QTest::keyClick(d.ptComboBox1->lineEdit(), Qt::Key_Return);
          },
          QDialog::Accepted },
        { "Enter on ADD",
          [](TFADDialog &d) {
              d.control(4070)->setFocus();
              QTest::keyClick(d.control(4070), Qt::Key_Return);
          },
          QDialog::Accepted },
        { "Escape", [](TFADDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected },
        { "the system menu's Close", [](TFADDialog &d) { d.close(); }, QDialog::Rejected },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = openList();
        TFADDialog *list = d.get();
        // exec does not return until the dialog closes, so the action is queued beforehand and
        // runs inside exec's own event loop.
        QTimer::singleShot(0, list, [list, &c] {
            c.act(*list);
            // Anything the key did not close, the test does.
            if (list->isVisible())
                list->done(-1);
        });
        EXPECT_EQ(list->exec(), c.result);
        // By default an editable QComboBox adds its text to the drop-down list on Enter; this one
        // must not.
        EXPECT_EQ(d->ptComboBox1->count(), 0);
    }
}

TEST_F(FileListDialogTest, ADirectoryTheSystemRefusesChangesNothing)
{
    dir.write("a.pt7", PayBytes);
    fs::create_directory(dir.path("gone"));
    SetList({ "a.pt7" });
    auto d = openList();
    const QString label = labelText(*d);
    // Chosen while the directory still exists, so that Enter below acts on an entry whose target
    // has gone.
    ClickEntry(d->ptListBox2, "[gone]");
    // The directory goes between listing and choosing; root could enter it otherwise.
    fs::remove(dir.path("gone"));
    d->ptListBox2->setFocus();
    QTest::keyClick(d->ptListBox2, Qt::Key_Return);
    EXPECT_EQ(currentDirectory(), dir.root());
    EXPECT_EQ(labelText(*d), label);
    // The failed change is silent: no notice, the same label and the same current directory.
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(Texts(d->ptListBox1), QStringList { "a.pt7" });
    // The directory box is read afresh even so, and [gone] has dropped out of it.
    EXPECT_EQ(Texts(d->ptListBox2), QStringList { "[..]" });
    EXPECT_EQ(Listed(), std::vector<std::string> { "a.pt7" });
}
