// What a keyboard or screen-reader user meets: every field read by its label, the tab orders
// inside the document windows and every menu command reached by its mnemonics.

#include <cstring>
#include <set>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include "commands/mdiclient.h"
#include "core/include/global.h"
#include "platform/tdialog.h"
#include "tests/platform/desktoptest.h"

namespace {

// Gives an empty name when Qt has no accessible interface for w, so the caller's comparison fails
// with the expected name in its message instead of ending in a null dereference.
QString readName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// NoRole stands for a widget without an accessible interface; the tests expect no field to have
// that role, so such a widget fails them.
QAccessible::Role readRole(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->role() : QAccessible::NoRole;
}

// The id a focused control carries, -1 for one the program never addresses.
int focusedId()
{
    // -2 means that nothing holds the focus, which keeps that case apart from the -1 of an
    // unaddressed control. A widget that has no controlId property at all gives 0, since an
    // invalid QVariant converts to 0.
    QWidget *w = QApplication::focusWidget();
    return w ? w->property("controlId").toInt() : -2;
}

// Takes lower-case letters only: 'n' - 'a' is 13, and Key_A + 13 is Key_N. An upper-case letter
// would give a negative offset and another key.
QKeySequence letter(char c)
{
    return QKeySequence(Qt::Key(Qt::Key_A + (c - 'a')));
}

class KeyboardTest : public DesktopTest
{
protected:
    // Qt gives keyboard focus only to widgets of the active window, so the frame is activated
    // before a test sends keys or asks for the focus widget.
    void SetUp() override
    {
        DesktopTest::SetUp();
        QApplication::setActiveWindow(frame.get());
    }

    // Alt and the popup's mnemonic, then the mnemonic of each item down to a command.
    void pressMnemonics(const char *keys)
    {
        // For "fnp" this is Alt+F on the frame; N and P then go to the popups, without Alt.
        QTest::keyClick(frame.get(), Qt::Key(Qt::Key_A + (keys[0] - 'a')), Qt::AltModifier);
        QApplication::processEvents();
        // The active popup is looked up afresh for each letter, because a letter that opens a
        // submenu makes that submenu the one to receive the next letter.
        for (const char *k = keys + 1; *k; ++k) {
            QWidget *menu = QApplication::activePopupWidget();
            // A fatal failure here leaves only this helper, not the test that called it, which is
            // why the tests go on to assert the document count, the focus or the received command
            // themselves.
            ASSERT_NE(menu, nullptr) << "no popup open before '" << *k << "' of " << keys;
            QTest::keySequence(menu, letter(*k));
            QApplication::processEvents();
        }
        // A disabled item leaves its popup open, and an open popup would take the keys meant for
        // the next case. Closing one uncovers the one below it, hence the loop.
        while (QWidget *open = QApplication::activePopupWidget())
            open->close();
        QApplication::processEvents();
    }

    // Presses key count times and gives the ids that took the focus.
    std::vector<int> walkFocus(Qt::Key key, std::size_t count)
    {
        // Each press goes to whatever holds the focus at that moment, and the id is noted after
        // the press. The starting control therefore appears only if the walk comes back to it: 14
        // Tabs from 600 give 601 to 613 and then 600.
        std::vector<int> ids;
        for (std::size_t i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            ids.push_back(focusedId());
        }
        return ids;
    }

    // The labels the form shows, each as written.
    std::set<QString> shownLabels(TDialog *dlg) const
    {
        // Only labels whose controlId is -1 count, so labels with an id of their own, such as a
        // result field, cannot pass for a caption. Texts are kept unchanged, trailing blanks
        // included, and a caption used twice on the form is held once.
        std::set<QString> texts;
        for (QLabel *l : dlg->content()->findChildren<QLabel *>()) {
            if (l->property("controlId").toInt() == -1)
                texts.insert(l->text());
        }
        return texts;
    }
};

// One expected field. Entries of labels that a table row leaves out are null: a one-line label has
// a null second entry, and the W-2 check boxes, which have no separate label, have two.
struct FieldName
{
    // The control's id, or -1 for the one edit line that has to be found by its property instead.
    int id;
    const char *name; // what a screen reader says
    const char *labels[2]; // the form's label lines it is made of
};

// The worksheet reads each field by the one label beside it, blanks and spellings kept.
constexpr FieldName worksheetFields[26] = {
    { 600, "Straight ", { "Straight " } },
    { 601, "Overtime ", { "Overtime " } },
    { 602, "Holiday", { "Holiday" } },
    { 603, "Vacation/Sick", { "Vacation/Sick" } },
    { 604, "Hourly Wage", { "Hourly Wage" } },
    { 605, "Shift Differential", { "Shift Differential" } },
    { 606, "Filling Status [S - 1, M - 2]", { "Filling Status [S - 1, M - 2]" } },
    { 607, "Witholding Allowances", { "Witholding Allowances" } },
    { 608, "Non Taxable Deduction ($)", { "Non Taxable Deduction ($)" } },
    { 609, "Non Taxable Deduction (%)", { "Non Taxable Deduction (%)" } },
    { 610, "State Tax Percentage", { "State Tax Percentage" } },
    { 611, "Local Tax Percentage", { "Local Tax Percentage" } },
    { 612, "Taxable Deduction (%)", { "Taxable Deduction (%)" } },
    { 613, "Pay Period", { "Pay Period" } },
    { 650, "State", { "State" } },
    { 651, "Local", { "Local" } },
    { 652, "FICA", { "FICA" } },
    { 653, "Income", { "Income" } },
    { 654, "Straight Pay", { "Straight Pay" } },
    { 655, "Overtime Pay", { "Overtime Pay" } },
    { 656, "Holiday Pay", { "Holiday Pay" } },
    { 657, "Sick/Vaction Pay", { "Sick/Vaction Pay" } },
    { 658, "Shift Pay", { "Shift Pay" } },
    { 659, "Other Pay", { "Other Pay" } },
    { 660, "Gross Pay", { "Gross Pay" } },
    { 661, "Net Pay", { "Net Pay" } },
};

// The W-2 form's fields in tab order. A two-line label is read as one name; the boxes
// inside a frame add what each of them holds.
constexpr FieldName w2Fields[] = {
    { 1000, "A. Control Number", { "A. Control ", "Number" } },
    { 1010, "B. Employers Identification Number", { "B. Employers ", "Identification Number" } },
    { 1020, "C. Employers Name", { "C. Employers Name," } },
    { 1030, "C. Employers Address", { "Address, and Zip" } },
    { 1040, "C. Employers City", { "C. Employers Name," } },
    { 1050, "C. Employers State", { "C. Employers Name," } },
    { 1060, "C. Employers Zip", { "Address, and Zip" } },
    { 1070, "D. Employess SSN", { "D. Employess SSN" } },
    { 1080, "E. Employees First Name", { "E. Employees Name," } },
    { 1090, "E. Employees Middle Initial", { "E. Employees Name," } },
    { 2000, "E. Employees Last Name", { "E. Employees Name," } },
    { 2010, "E. Employees Address", { "Address, and Zip" } },
    { 2020, "E. Employees City", { "E. Employees Name," } },
    { 2030, "E. Employees State", { "E. Employees Name," } },
    { 2040, "E. Employees Zip", { "Address, and Zip" } },
    { 2050, "1. Wages, Tips, other Compensation", { "1. Wages, Tips,", "other Compensation" } },
    { 2060, "2. Federal Income Tax Withheld", { "2. Federal Income ", "Tax Withheld" } },
    { 2070, "3. Social Security Wages", { "3. Social Security ", "Wages" } },
    { 2080, "4. Social Security Tax Witheld", { "4. Social Security", "Tax Witheld" } },
    { 2090, "5. Medicare Wages and Tips", { "5. Medicare Wages ", "and Tips" } },
    { 3000, "6. Medicare Tax Witheld", { "6. Medicare Tax", "Witheld" } },
    { 3020, "8. Allocated Tips", { "8. Allocated Tips" } },
    { 3030, "7. Social Security Tips", { "7. Social Security Tips" } },
    { 3010, "9. Advance EIC Payments", { "9. Advance EIC", "Payments" } },
    { 3040, "10. Dependent Care Benifits", { "10. Dependent Care ", "Benifits" } },
    { 3050, "11. Nonqualified Plans", { "11. Nonqualified", "Plans" } },
    { 3060, "12. Benifits Not Included Box 1", { "12. Benifits Not Included ", "Box 1" } },
    { -1, "13.", { "13." } },
    { 3070, "14. Other", { "14. Other" } },
    { 104, "Statuary", {} },
    { 102, "Deceased", {} },
    { 105, "Pension", {} },
    { 103, "Deffered", {} },
    { 3080, "16(a). State", { "16(a). State" } },
    { 3090, "16(b). Employers State I.D. No.", { "16(b). Employers ", "State I.D. No." } },
    { 4000, "17. State Wages Tips, ETC.", { "17. State Wages", "Tips, ETC." } },
    { 4010, "18. State Income Tax", { "18. State Income", "Tax" } },
    { 4020, "19. Locality Name", { "19. Locality", "Name" } },
    { 4030, "20. Local Wages Tips, ETC.", { "20. Local Wages", "Tips, ETC." } },
    { 4040, "21. Local Income Tax", { "21. Local Income", "Tax" } },
};

} // namespace

TEST_F(KeyboardTest, WorksheetFieldsAreReadByTheirLabels)
{
    // Opens the worksheet through the menu, as a keyboard user would.
    pressMnemonics("fnp");
    ASSERT_EQ(documentCount(), 1);
    TDialog *dlg = dialog(0);
    const std::set<QString> labels = shownLabels(dlg);
    for (const FieldName &f : worksheetFields) {
        SCOPED_TRACE(f.name);
        QWidget *w = dlg->control(f.id);
        ASSERT_NE(w, nullptr);
        // The comparison is exact, so "Straight " must keep its trailing blank.
        EXPECT_EQ(readName(w), QString::fromLatin1(f.name));
        // Ties the expected name to a caption really shown on the form, so a spoken name and its
        // visible label cannot drift apart unnoticed. Worksheet names come from one line each, so
        // labels[0] is enough.
        EXPECT_TRUE(labels.count(QString::fromLatin1(f.labels[0])));
        // Ids 600 to 613 are the inputs and must read as editable; 650 to 661 are results and must
        // read as static text.
        EXPECT_EQ(readRole(w), f.id < 650 ? QAccessible::EditableText : QAccessible::StaticText);
    }
}

TEST_F(KeyboardTest, ResultFieldsTellTheirValueBesideTheirName)
{
    pressMnemonics("fnp");
    ASSERT_EQ(documentCount(), 1);
    // A result's place in Static is its id less 650: 11 is Net Pay, 661, and 0 is State, 650. The
    // buffer is a global, so this writes the data the dialog transfers from.
    std::strcpy(TMainDlgTransferBuffer.Static[11], "363.26");
    std::strcpy(TMainDlgTransferBuffer.Static[0], "14.25");
    // Set carries the buffer's texts into the controls; until then the strings copied above are
    // not on the form.
    dialog(0)->TransferData(TDialog::TransferDirection::Set);
    struct Read
    {
        int id;
        const char *name, *value;
    };
    // Overtime Pay was not written above, so it shows that an untouched result still tells its
    // value, 0.00.
    for (const Read &r : { Read { 650, "State", "14.25" }, Read { 661, "Net Pay", "363.26" },
                           Read { 655, "Overtime Pay", "0.00" } }) {
        SCOPED_TRACE(r.name);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(dialog(0)->control(r.id));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(r.name));
        // The value is told as the description, which leaves the name equal to the caption alone.
        EXPECT_EQ(a->text(QAccessible::Description), QString::fromLatin1(r.value));
    }
}

TEST_F(KeyboardTest, W2FieldsAreReadByTheirLabels)
{
    pressMnemonics("fnw");
    ASSERT_EQ(documentCount(), 1);
    TDialog *dlg = dialog(0);
    const std::set<QString> labels = shownLabels(dlg);
    // Gathers each widget matched by the table, for the check in the other direction at the end of
    // the test.
    std::set<QWidget *> named;
    for (const FieldName &f : w2Fields) {
        SCOPED_TRACE(f.name);
        QWidget *w = f.id == -1 ? nullptr : dlg->control(f.id);
        if (f.id == -1) {
            // Box 13's edit line carries the id -1, so it is searched for among the form's line
            // edits by that property rather than asked for through control().
            for (QLineEdit *e : dlg->content()->findChildren<QLineEdit *>()) {
                if (e->property("controlId").toInt() == -1)
                    w = e;
            }
        }
        ASSERT_NE(w, nullptr);
        named.insert(w);
        EXPECT_EQ(readName(w), QString::fromLatin1(f.name));
        // Both lines of a two-line label must be on the form. The null entries are skipped, so a
        // check box has no caption to look for here.
        for (const char *line : f.labels) {
            if (line) {
                EXPECT_TRUE(labels.count(QString::fromLatin1(line))) << line;
            }
        }
        // The expected role follows from the widget's class, as the table does not say which rows
        // are check boxes.
        const bool check = qobject_cast<QCheckBox *>(w) != nullptr;
        EXPECT_EQ(readRole(w), check ? QAccessible::CheckBox : QAccessible::EditableText);
    }
    // No field of the form is left without a name a reader can say.
    for (QWidget *w : dlg->content()->findChildren<QWidget *>()) {
        // Tests the TabFocus bit, which StrongFocus and WheelFocus include as well. A control
        // added to the form that Tab can reach fails here until it has a row in w2Fields.
        if (w->focusPolicy() & Qt::TabFocus) {
            EXPECT_TRUE(named.count(w)) << readName(w).toStdString();
        }
    }
}

TEST_F(KeyboardTest, WorksheetTabOrderRunsFrom600To613InsideItsWindow)
{
    pressMnemonics("fnp");
    // Both walks are counted from 600, so the test stops here if the worksheet does not open with
    // the focus there.
    ASSERT_EQ(focusedId(), 600);
    std::vector<int> forward;
    for (int id = 601; id <= 613; ++id)
        forward.push_back(id);
    // The fourteenth Tab leaves 613 and must come back to 600, not go to the frame or another
    // window.
    forward.push_back(600);
    EXPECT_EQ(walkFocus(Qt::Key_Tab, forward.size()), forward);

    // The forward walk ended on 600, so the first Backtab wraps to 613 and the fourteenth reaches
    // 600 again.
    std::vector<int> backward;
    for (int id = 613; id >= 600; --id)
        backward.push_back(id);
    EXPECT_EQ(walkFocus(Qt::Key_Backtab, backward.size()), backward);
}

TEST_F(KeyboardTest, W2TabOrderIsTheFormsAndReadsEachLabel)
{
    pressMnemonics("fnw");
    ASSERT_EQ(documentCount(), 1);
    TDialog *dlg = dialog(0);
    window(0)->activateWindow();
    // Puts the focus on the first field explicitly, so the walk does not depend on where the form
    // places it when it opens.
    dlg->control(1000)->setFocus();
    ASSERT_EQ(focusedId(), 1000);

    std::vector<int> expected;
    QStringList heard;
    // Starts at 1 because the first Tab leaves row 0, control 1000. The row with -1 needs no
    // special case: focusedId() gives -1 for that edit line too.
    for (std::size_t i = 1; i < std::size(w2Fields); ++i) {
        expected.push_back(w2Fields[i].id);
        heard << QString::fromLatin1(w2Fields[i].name);
    }
    expected.push_back(1000); // round again, never out of the form
    heard << QStringLiteral("A. Control Number");

    std::vector<int> order;
    QStringList names;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Pressed one at a time here, not through walkFocus, because the name has to be read at
        // each stop as well as the id.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(focusedId());
        names << readName(QApplication::focusWidget());
    }
    // The ids and the names are compared apart, so a failure tells a wrong order from a wrong
    // label.
    EXPECT_EQ(order, expected);
    EXPECT_EQ(names, heard);
}

struct MnemonicCase
{
    const char *keys; // Alt + the first, then each item's mnemonic
    int id; // the command it reaches; 0 for a disabled item that must not react
};

TEST_F(KeyboardTest, EveryMenuCommandIsReachedByItsMnemonics)
{
    // With a document of each kind open every command but the two help ones is enabled.
    client->CmPayFileNew();
    client->CmW2FileNew();
    // Window 0 is the worksheet, created first. Creating the W-2 form moved the activation, so it
    // is moved back before the enabled states are refreshed.
    client->setActiveSubWindow(window(0));
    frame->EvMenuEnable();

    constexpr MnemonicCase cases[] = {
        { "fnp", 100 },  { "fnw", 105 },  { "fo", 110 },   { "fs", 120 },
        { "fa", 130 },   { "fp", 140 },   { "fr", 145 },   { "cp", 300 },
        { "wc", 24361 }, { "wt", 24362 }, { "wh", 24363 }, { "wi", 24364 },
        { "hc", 400 },   { "ha", 430 },   { "hs", 0 },     { "hu", 0 },
    };
    // Each command arrives as one signal whose first argument is its id, so the spy shows which
    // item a key sequence reached without relying on the command's effects.
    QSignalSpy received(client, &TTLVMDIClient::commandReceived);
    for (const MnemonicCase &c : cases) {
        SCOPED_TRACE(c.keys);
        // The counts below are for one case only, so the signals of the case before are dropped.
        received.clear();
        pressMnemonics(c.keys);
        if (c.id == 0) {
            EXPECT_EQ(received.count(), 0);
        } else {
            // Exactly one signal is wanted: none would mean that the letter chose nothing, two
            // that one sequence ran more than one command.
            ASSERT_EQ(received.count(), 1);
            EXPECT_EQ(received[0][0].toInt(), c.id);
        }
        // Whatever the command opened, the documents stay for the next one.
        while (documentCount() > 2)
            closeDocument(2);
        // A command such as "fnp" leaves its new window active. The worksheet and the frame are
        // made active again so that each case starts from the same state.
        client->setActiveSubWindow(window(0));
        QApplication::setActiveWindow(frame.get());
    }

    // W2 Calculation on the W-2 document, and Exit last, which closes the frame.
    client->setActiveSubWindow(window(1));
    received.clear();
    pressMnemonics("cw");
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received[0][0].toInt(), 310);
    QApplication::setActiveWindow(frame.get());
    received.clear();
    // Whatever the commands changed in the two documents is not kept.
    seam.answers = { Answer::No, Answer::No };
    // Two answers are queued because two documents are open when Exit closes the frame.
    pressMnemonics("fx");
    ASSERT_EQ(received.count(), 1);
    EXPECT_EQ(received[0][0].toInt(), 150);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(KeyboardTest, EachPopupsMnemonicsAreDistinct)
{
    // Two items sharing a letter make the key cycle between them instead of choosing.
    QList<QList<QAction *>> levels { frame->menuBar()->actions() };
    // Goes by index up to a size that grows: each submenu met is appended as a level of its own,
    // so the nested popups are checked after the menu bar.
    for (int i = 0; i < levels.size(); ++i) {
        // Begins empty for each level, as letters need to differ only within one popup; "fnw" and
        // "cw" both use W.
        QSet<QChar> letters;
        for (QAction *a : levels[i]) {
            if (a->isSeparator())
                continue;
            if (a->menu())
                levels << a->menu()->actions();
            const qsizetype amp = a->text().indexOf(u'&');
            ASSERT_GE(amp, 0) << a->text().toStdString() << " has no mnemonic";
            // The mnemonic is the character after the ampersand, compared in lower case because
            // the key chooses the item whatever its case: "&New" and "Ope&n" would clash.
            const QChar key = a->text().at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(key)) << a->text().toStdString();
            letters.insert(key);
        }
    }
}
