/*
 * Checks the W-2 form dialog: where its controls stand, what they accept, how their texts pass to
 * and from the record, and how the form scrolls. Tables give the expected places in dialog units,
 * and toPixels converts them for comparison with the widgets. Data goes through one global record,
 * TW2TransferBuffer: Get writes a form's edits into it, while Set and SetupWindow load the edits
 * from it. A test therefore fills the record before loading and reads it straight after Get. The
 * first fixture works on a single form; the second opens forms as windows of the desktop's client,
 * where two of them share that record.
 */
#include "dialogs/w2dlg.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "commands/mdiclient.h"
#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "resources/dialogs.h"
#include "tests/platform/desktoptest.h"

namespace {

// Place in dialog units, the name of the record field and the number of characters it takes. The
// position in the table matters too, as it is compared index by index with W2Fields.
struct W2EditCase
{
    int id;
    int x, y, cx, cy;
    const char *field;
    int maxChars;
};

// The form's bound edits in record order, where each stands and what it takes.
constexpr W2EditCase w2Edits[35] = {
    { 1000, 16, 22, 50, 13, "Control_Number", 10 },
    { 1010, 16, 60, 50, 13, "Emp_ID_Number", 10 },
    { 1020, 22, 99, 115, 14, "Emp_Name", 40 },
    { 1030, 22, 113, 115, 14, "Emp_Street", 40 },
    { 1040, 22, 127, 50, 14, "Emp_City", 15 },
    { 1050, 75, 127, 10, 14, "Emp_State", 2 },
    { 1060, 89, 127, 48, 14, "Emp_Zip", 10 },
    { 1070, 16, 179, 62, 14, "Empe_SSN", 11 },
    { 1080, 22, 220, 50, 14, "Empe_FName", 15 },
    { 1090, 75, 220, 10, 14, "Empe_MI", 1 },
    { 2000, 89, 220, 48, 14, "Empe_LName", 15 },
    { 2010, 22, 234, 115, 14, "Empe_Street", 40 },
    { 2020, 22, 248, 50, 14, "Empe_City", 15 },
    { 2030, 75, 248, 10, 14, "Empe_State", 2 },
    { 2040, 89, 248, 48, 14, "Empe_Zip", 10 },
    { 2050, 166, 22, 50, 14, "Fed_Wage", 11 },
    { 2060, 268, 22, 50, 14, "Fed_Tax", 11 },
    { 2070, 166, 58, 50, 14, "SS_Wage", 11 },
    { 2080, 268, 58, 50, 14, "SS_Tax", 11 },
    { 2090, 166, 94, 50, 14, "Med_Wage", 11 },
    { 3000, 268, 94, 50, 14, "Med_Tax", 11 },
    { 3010, 166, 158, 50, 14, "A_EIC", 11 }, // under "9. Advance EIC"
    { 3020, 166, 122, 50, 14, "A_Tips", 11 }, // under "8. Allocated Tips"
    { 3030, 268, 122, 50, 14, "SS_Tips", 11 }, // under "7. Social Security Tips"
    { 3040, 268, 158, 50, 14, "Dep_Care_Ben", 11 },
    { 3050, 166, 194, 50, 14, "NonQ_Plans", 11 },
    { 3060, 268, 194, 50, 14, "Non1_Ben", 11 },
    { 3070, 268, 222, 50, 14, "Other", 11 },
    { 3080, 16, 308, 15, 14, "Tax_State", 2 },
    { 3090, 94, 308, 50, 14, "State_Emp_ID", 10 },
    { 4000, 185, 308, 50, 14, "State_Wages", 11 },
    { 4010, 272, 308, 50, 14, "State_Tax", 11 },
    { 4020, 16, 363, 50, 14, "Local_Name", 15 },
    { 4030, 94, 363, 50, 14, "Local_Wages", 11 },
    { 4040, 185, 363, 50, 14, "Local_Tax", 11 },
};

// No height is kept, because labels are checked at 8 units. The width is a minimum: a label whose
// text needs more room is expected to be wider.
struct W2LabelCase
{
    const char *text;
    int x, y, cx;
};

// The form's labels, texts exactly as the paper form's boxes read on screen.
constexpr W2LabelCase w2Labels[] = {
    { "A. Control ", 4, 4, 91 },
    { "Number", 17, 12, 88 },
    { "B. Employers ", 4, 40, 52 },
    { "Identification Number", 16, 48, 113 },
    { "C. Employers Name,", 4, 76, 104 },
    { "Address, and Zip", 16, 84, 104 },
    { "D. Employess SSN", 11, 169, 86 },
    { "E. Employees Name,", 4, 197, 104 },
    { "Address, and Zip", 16, 205, 104 },
    { "1. Wages, Tips,", 152, 4, 86 },
    { "other Compensation", 165, 12, 88 },
    { "2. Federal Income ", 255, 4, 82 },
    { "Tax Withheld", 268, 12, 60 },
    { "3. Social Security ", 152, 40, 92 },
    { "Wages", 165, 48, 56 },
    { "4. Social Security", 255, 40, 92 },
    { "Tax Witheld", 268, 48, 56 },
    { "5. Medicare Wages ", 152, 76, 86 },
    { "and Tips", 165, 84, 88 },
    { "6. Medicare Tax", 255, 76, 86 },
    { "Witheld", 268, 84, 88 },
    { "8. Allocated Tips", 152, 112, 86 },
    { "7. Social Security Tips", 255, 112, 86 },
    { "9. Advance EIC", 152, 140, 86 },
    { "Payments", 165, 148, 88 },
    { "10. Dependent Care ", 251, 140, 86 },
    { "Benifits", 267, 148, 88 },
    { "11. Nonqualified", 149, 176, 86 },
    { "Plans", 166, 184, 88 },
    { "12. Benifits Not Included ", 251, 176, 86 },
    { "Box 1", 267, 184, 88 },
    { "13.", 149, 212, 65 },
    { "14. Other", 251, 212, 60 },
    { "15.", 150, 243, 16 },
    { "Employee", 179, 253, 34 },
    { "Plan", 274, 254, 34 },
    { "Compensation", 179, 275, 48 },
    { "16(a). State", 4, 290, 55 },
    { "16(b). Employers ", 65, 290, 85 },
    { "State I.D. No.", 94, 298, 60 },
    { "17. State Wages", 168, 290, 85 },
    { "Tips, ETC.", 185, 298, 40 },
    { "18. State Income", 255, 290, 85 },
    { "Tax", 272, 298, 40 },
    { "19. Locality", 4, 345, 65 },
    { "Name", 20, 353, 40 },
    { "20. Local Wages", 78, 345, 65 },
    { "Tips, ETC.", 95, 353, 40 },
    { "21. Local Income", 168, 347, 70 },
    { "Tax", 186, 353, 40 },
};

class W2FormTest : public ::testing::Test
{
protected:
    // The dialog is a member and so is constructed before this reset runs. Tests that want its
    // edits filled from the record call SetupWindow or TransferData themselves.
    void SetUp() override { ResetGlobals(); }

    // Gets the address of the global record, which any other form built here shares.
    TW2Dlg dlg { nullptr, &TW2TransferBuffer, W2DialogTemplate };

    // Gives null when the control is not a line edit.
    // EditsStandWhereTheFormSaysAndTakeTheirFieldsWidth asserts that the 35 bound ids are line
    // edits; other tests rely on it.
    QLineEdit *edit(int id) const { return qobject_cast<QLineEdit *>(dlg.control(id)); }
    // Matches the exact text, including a blank at its end, as in "12. Benifits Not Included ".
    // Where a text occurs twice, such as "Address, and Zip", the first one found is returned.
    QLabel *label(const char *text) const
    {
        for (QLabel *l : dlg.content()->findChildren<QLabel *>()) {
            if (l->text() == QString::fromLatin1(text))
                return l;
        }
        return nullptr;
    }
    // Box 13 has no id of its own to ask control() for, so it is found by its controlId of -1. An
    // edit without that property would read as 0 and be passed over.
    QLineEdit *box13() const
    {
        for (QLineEdit *e : dlg.content()->findChildren<QLineEdit *>()) {
            if (e->property("controlId").toInt() == -1)
                return e;
        }
        return nullptr;
    }
    // Thumb tracking goes straight to a position, without the step rules that line and page codes
    // obey, so it can set up any starting point.
    void scrollTo(int position) { dlg.EvVScroll(SB_THUMBTRACK, static_cast<unsigned>(position)); }
};

} // namespace

TEST_F(W2FormTest, FormIsTheTemplatesWithItsCaptionAndFont)
{
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Tolvane W-2"));
    const auto *caption = dlg.findChild<QLabel *>(QStringLiteral("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Tolvane W-2"));
    // QRect::bottom() is the last row inside the rectangle. One more is the first row below the
    // caption, where the client area must begin without gap or overlap.
    EXPECT_EQ(caption->geometry().bottom() + 1, dlg.clientRect().top());
    EXPECT_EQ(dlg.font().family(), QStringLiteral("Liberation Mono"));
    // The window shows 275 units of height while the lowest edits end at 363 + 14 = 377, which is
    // why the form scrolls.
    EXPECT_EQ(dlg.clientSize(), dlg.toPixels(0, 0, 341, 275).size());
    ASSERT_NE(dlg.verticalScrollBar(), nullptr);
    EXPECT_EQ(dlg.verticalScrollBar()->minimum(), 0);
    // The range counts scroll positions, not pixels; pixelsPerPosition() converts between them.
    EXPECT_EQ(dlg.verticalScrollBar()->maximum(), 100);
    EXPECT_EQ(dlg.scrollPosition(), 0);
}

TEST_F(W2FormTest, EditsStandWhereTheFormSaysAndTakeTheirFieldsWidth)
{
    // One index serves both tables, so w2Edits has to keep the order of W2Fields.
    for (int k = 0; k < 35; ++k) {
        const W2EditCase &c = w2Edits[k];
        SCOPED_TRACE(c.field);
        QLineEdit *e = edit(c.id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->geometry(), dlg.toPixels(c.x, c.y, c.cx, c.cy));
        EXPECT_EQ(W2Fields[k].width, c.maxChars);
        EXPECT_STREQ(W2Fields[k].name, c.field);
        EXPECT_FALSE(e->accessibleName().isEmpty());

        // Three characters more than the field takes, so the edit has to refuse the surplus. For
        // Emp_State, with a width of 2, five sevens are typed and two remain.
        const std::string typed(static_cast<std::size_t>(c.maxChars) + 3, '7');
        QTest::keyClicks(e, QString::fromStdString(typed));
        EXPECT_EQ(e->text().size(), c.maxChars);
    }
    // The edits are now all full, which makes this Get the tightest case for the record.
    dlg.TransferData(TDialog::TransferDirection::Get);
    // strlen stops at the first null byte, so an exact match shows that a field filled to its
    // width is still terminated and has not run into its neighbour.
    for (const W2Field &f : W2Fields)
        EXPECT_EQ(std::strlen(W2FieldText(TW2TransferBuffer, f)), std::size_t(f.width)) << f.name;
}

TEST_F(W2FormTest, LabelsFramesAndCheckBoxesFollowTheForm)
{
    QList<QLabel *> labels;
    // Labels are matched with the table by index, so they must be created in the table's order.
    for (QLabel *l : dlg.content()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        labels << l;
    // An ASSERT, because the loop below uses the table's index on this list.
    ASSERT_EQ(labels.size(), std::size(w2Labels));
    for (std::size_t i = 0; i < std::size(w2Labels); ++i) {
        const W2LabelCase &c = w2Labels[i];
        SCOPED_TRACE(c.text);
        QLabel *l = labels[int(i)];
        EXPECT_EQ(l->text(), QString::fromLatin1(c.text));
        // Each label stands where the form puts it and shows its text whole: as wide as the
        // form says, or as its text where that is wider, and inside the window.
        const QRect placed = dlg.toPixels(c.x, c.y, c.cx, 8);
        const int textWidth = l->fontMetrics().horizontalAdvance(l->text());
        const int needed = l->sizeHint().width();
        // The wider of the two widths wins and the top left corner stays put. A label placed 150
        // pixels wide whose text needs 170 gets 170; one that needs 60 keeps its 150.
        EXPECT_EQ(
                l->geometry(),
                QRect(placed.topLeft(), QSize(std::max(placed.width(), needed), placed.height())));
        EXPECT_GE(l->width(), textWidth);
        EXPECT_LE(l->x() + needed, dlg.clientRect().width());
    }
    // The longest label is cut no more; the form's window grew to hold it.
    EXPECT_GT(label("12. Benifits Not Included ")->width(), dlg.toPixels(0, 0, 86, 8).width());
    // clientSize() is what the template asks for and clientRect() what the window really has. It
    // may grow in width for the labels, but not in height, on which the scrolling depends.
    EXPECT_GT(dlg.clientRect().width(), dlg.clientSize().width());
    EXPECT_EQ(dlg.clientRect().height(), dlg.clientSize().height());

    QList<QRect> frames;
    for (QFrame *f : dlg.content()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
        // QLabel derives from QFrame, so the search returns labels as well. Comparing the meta
        // object keeps just the plain frames.
        if (f->metaObject() == &QFrame::staticMetaObject)
            frames << f->geometry();
    }
    // The first frame encloses the employer's name and address, the second the employee's, the
    // third the check boxes. In units the first runs from 94 to 145 around edits that reach from
    // 99 to 141.
    EXPECT_EQ(frames,
              QList<QRect>({ dlg.toPixels(16, 94, 130, 51), dlg.toPixels(16, 215, 130, 51),
                             dlg.toPixels(166, 240, 152, 45) }));

    struct Check
    {
        int id;
        const char *text;
        int x, y, cx;
    };
    // The ids do not follow the places: the upper row reads 104, 102, 105, and 103 stands below
    // the first of them.
    constexpr Check checks[] = {
        { 104, "Statuary", 168, 243, 50 },
        { 102, "Deceased", 217, 243, 44 },
        { 105, "Pension", 262, 243, 40 },
        { 103, "Deffered", 168, 265, 45 },
    };
    for (const Check &c : checks) {
        auto *box = qobject_cast<QCheckBox *>(dlg.control(c.id));
        ASSERT_NE(box, nullptr) << c.id;
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(box->geometry(), dlg.toPixels(c.x, c.y, c.cx, 8));
    }
    // Box 13 is not bound to the record and so is missing from w2Edits; its place is checked here
    // instead.
    EXPECT_EQ(box13()->geometry(), dlg.toPixels(166, 222, 50, 14));
}

// The three frames are drawn in the palette's text colour, so a dark palette shows them.
TEST_F(W2FormTest, FramesAreDrawnInThePalettesTextColour)
{
    // The light round comes first because the dark palette stays on the dialog once it is set.
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        if (dark)
            dlg.setPalette(DarkPalette());
        // Read after the palette change, so the expected colours are those the dialog really uses
        // in this round.
        const QRgb ink = dlg.palette().color(QPalette::WindowText).rgb();
        const QRgb background = dlg.palette().color(QPalette::Window).rgb();
        int frames = 0;
        for (QFrame *f : dlg.content()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
            if (f->metaObject() != &QFrame::staticMetaObject)
                continue;
            ++frames;
            const QImage image = f->grab().toImage();
            const int midX = image.width() / 2;
            const int midY = image.height() / 2;
            // Samples the middle of each of the four edges.
            EXPECT_EQ(image.pixel(midX, 0), ink);
            EXPECT_EQ(image.pixel(midX, image.height() - 1), ink);
            EXPECT_EQ(image.pixel(0, midY), ink);
            EXPECT_EQ(image.pixel(image.width() - 1, midY), ink);
            // One pixel inside the top edge the background shows again: the line is a single pixel
            // thick and the frame is not filled.
            EXPECT_EQ(image.pixel(midX, 1), background);
        }
        // If no frame were found, the pixel checks above would not run at all and the test would
        // pass without this count.
        EXPECT_EQ(frames, 3);
    }
}

TEST_F(W2FormTest, BoxesSevenEightAndNineSitUnderTheirOwnLabels)
{
    struct Place
    {
        int id;
        const char *labelText;
        const char *name;
    };
    // The label of box 9 is split over two lines on the form, so the accessible name joins "9.
    // Advance EIC" and "Payments".
    constexpr Place places[] = {
        { 3030, "7. Social Security Tips", "7. Social Security Tips" },
        { 3020, "8. Allocated Tips", "8. Allocated Tips" },
        { 3010, "9. Advance EIC", "9. Advance EIC Payments" },
    };
    for (const Place &p : places) {
        SCOPED_TRACE(p.labelText);
        const QRect l = label(p.labelText)->geometry();
        const QRect e = edit(p.id)->geometry();
        // Box 9 is the widest case. In units its label ends at 140 + 8 = 148 and its edit starts
        // at 158, a gap of 10 against a limit of 20; the edit stands 166 - 152 = 14 to the right,
        // exactly the offset allowed.
        EXPECT_GT(e.top(), l.top());
        EXPECT_LT(e.top() - l.bottom(), dlg.toPixelsY(20)); // the next row down, no further
        EXPECT_LE(std::abs(e.left() - l.left()), dlg.toPixels(14, 0, 0, 0).x());
        EXPECT_EQ(edit(p.id)->accessibleName(), QString::fromLatin1(p.name));
    }
    // The record is bound as before: A_EIC, A_Tips, SS_Tips in creation order.
    edit(3010)->setText("9");
    edit(3020)->setText("8");
    edit(3030)->setText("7");
    dlg.TransferData(TDialog::TransferDirection::Get);
    // The value typed into each edit is the number printed on its box, so a swapped binding shows
    // as a wrong digit.
    EXPECT_STREQ(TW2TransferBuffer.A_EIC, "9");
    EXPECT_STREQ(TW2TransferBuffer.A_Tips, "8");
    EXPECT_STREQ(TW2TransferBuffer.SS_Tips, "7");
}

TEST_F(W2FormTest, TransferRoundTripKeepsEveryField)
{
    for (int k = 0; k < 35; ++k) {
        // Each field gets its own name, cut to the field's width: Control_Number becomes
        // Control_Nu and Empe_MI just E. The cut also keeps the copy below within the field.
        const std::string text = std::string(W2Fields[k].name).substr(0, W2Fields[k].width);
        std::strcpy(W2FieldText(TW2TransferBuffer, W2Fields[k]), text.c_str());
    }
    const TTransferBuffer3 written = TW2TransferBuffer;
    dlg.SetupWindow();
    EXPECT_EQ(edit(1020)->text(), QStringLiteral("Emp_Name"));
    // Wiped so that what is compared below can only have come back from the edits.
    std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
    dlg.TransferData(TDialog::TransferDirection::Get);
    // Compares the whole record byte by byte, so what lies behind each terminator has to match as
    // well as the texts.
    EXPECT_EQ(std::memcmp(&TW2TransferBuffer, &written, sizeof written), 0);
}

TEST_F(W2FormTest, Box13AndTheCheckBoxesAreNeverTransferred)
{
    const QList<QCheckBox *> checks = dlg.content()->findChildren<QCheckBox *>();
    QStringList names;
    for (QCheckBox *c : checks)
        names << c->text();
    EXPECT_EQ(names, QStringList({ "Statuary", "Deceased", "Pension", "Deffered" }));
    ASSERT_NE(box13(), nullptr);

    for (QCheckBox *c : checks)
        c->setChecked(true);
    box13()->setText("secret 13");
    dlg.TransferData(TDialog::TransferDirection::Get);
    // The bound edits are empty, so Get must leave the record all zero. A check mark or the text
    // of box 13 getting into it would set some byte.
    const TTransferBuffer3 empty {};
    EXPECT_EQ(std::memcmp(&TW2TransferBuffer, &empty, sizeof empty), 0);

    // A new form shows them empty and unchecked, whatever the last one held.
    TW2Dlg next(nullptr, &TW2TransferBuffer, W2DialogTemplate);
    // Loading the record is the step through which old contents could reach a new form, so it is
    // run before looking.
    next.SetupWindow();
    for (QCheckBox *c : next.content()->findChildren<QCheckBox *>())
        EXPECT_FALSE(c->isChecked());
    for (QLineEdit *e : next.content()->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->text().isEmpty());
}

// Tab runs in the template's order, but over boxes 5 to 10 row by row as they stand: 5 and
// 6, 8 and 7, 9 and 10, though the edits of 7, 8 and 9 were made (and are bound) as 9, 8, 7.
TEST_F(W2FormTest, TabOrderFollowsTheFormsRows)
{
    dlg.show();
    // Keyboard focus needs a shown and active window; without it focusWidget() would give walk
    // nothing to send keys to.
    QApplication::setActiveWindow(&dlg);
    // The 35 bound edits, box 13 as -1 and the four check boxes make 40 stops. The list ends with
    // 1000 again to show that Tab wraps round.
    const std::vector<int> expected {
        1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 2000, 2010, 2020, 2030,
        2040, 2050, 2060, 2070, 2080, 2090, 3000, 3020, 3030, 3010, 3040, 3050, 3060, -1,
        3070, 104,  102,  105,  103,  3080, 3090, 4000, 4010, 4020, 4030, 4040, 1000,
    };
    // Records the control that has the focus before the first key, so 41 entries take 40 key
    // presses.
    const auto walk = [](Qt::Key key, std::size_t steps) {
        std::vector<int> order { QApplication::focusWidget()->property("controlId").toInt() };
        for (std::size_t i = 1; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            order.push_back(QApplication::focusWidget()->property("controlId").toInt());
        }
        return order;
    };
    edit(1000)->setFocus();
    EXPECT_EQ(walk(Qt::Key_Tab, expected.size()), expected);
    // The forward walk has ended on 1000, which is where the reversed list begins, so the focus
    // needs no reset.
    EXPECT_EQ(walk(Qt::Key_Backtab, expected.size()),
              std::vector<int>(expected.rbegin(), expected.rend()));

    // Rows 5 to 10 in Tab order stand top to bottom, each row left to right.
    const std::vector<int> rows { 2090, 3000, 3020, 3030, 3010, 3040 };
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const QRect a = edit(rows[i - 1])->geometry();
        const QRect b = edit(rows[i])->geometry();
        EXPECT_TRUE(b.top() > a.top() || (b.top() == a.top() && b.left() > a.left()))
                << rows[i - 1] << " then " << rows[i];
    }
}

TEST_F(W2FormTest, TakesOnlyWindows1252Characters)
{
    QLineEdit *name = edit(1020);
    // Typed as a keyboard layout would send them, one character a key.
    for (char32_t c : QString::fromUtf8("Müller €5 Ω中").toUcs4()) {
        // The key code is 0 and the character travels as the event's text, so the edit has to
        // judge the character itself and not a key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&c, 1));
        QApplication::sendEvent(name, &press);
    }
    // The Greek and the Chinese character are dropped one by one, while the blank typed before
    // them stays.
    EXPECT_EQ(name->text(), QString::fromUtf8("Müller €5 "));
    dlg.TransferData(TDialog::TransferDirection::Get);
    // The record holds one Windows-1252 byte for each character: FC for the u with umlaut, 80 for
    // the euro sign. The literal is split because the 5 would otherwise be read as a further hex
    // digit after \x80.
    EXPECT_STREQ(TW2TransferBuffer.Emp_Name,
                 "M\xfcller \x80"
                 "5 ");

    // The other direction: byte F6 of the record has to appear as the o with umlaut in the edit.
    std::strcpy(TW2TransferBuffer.Emp_City, "K\xf6ln");
    dlg.TransferData(TDialog::TransferDirection::Set);
    EXPECT_EQ(edit(1040)->text(), QString::fromUtf8("Köln"));
}

// Starting position, scroll code sent and the position expected afterwards.
struct ScrollCase
{
    const char *name;
    int from;
    unsigned code;
    int to;
};

TEST_F(W2FormTest, ScrollStepsStopBeforeTheBounds)
{
    // A page is ten positions and is taken whole or not at all. Up from 10 reaches 0, but up from
    // 9 would give -1 and is refused; down from 90 reaches 100, but from 91 it would give 101. The
    // last four codes must leave the position alone.
    constexpr ScrollCase cases[] = {
        { "line up at 0", 0, SB_LINEUP, 0 },
        { "page up at 0", 0, SB_PAGEUP, 0 },
        { "line down at 100", 100, SB_LINEDOWN, 100 },
        { "page down at 100", 100, SB_PAGEDOWN, 100 },
        { "page up at 1", 1, SB_PAGEUP, 1 },
        { "page up at 9", 9, SB_PAGEUP, 9 },
        { "page up at 10", 10, SB_PAGEUP, 0 },
        { "page down at 91", 91, SB_PAGEDOWN, 91 },
        { "page down at 99", 99, SB_PAGEDOWN, 99 },
        { "page down at 90", 90, SB_PAGEDOWN, 100 },
        { "line up at 1", 1, SB_LINEUP, 0 },
        { "line down at 99", 99, SB_LINEDOWN, 100 },
        { "line down at 40", 40, SB_LINEDOWN, 41 },
        { "page down at 40", 40, SB_PAGEDOWN, 50 },
        { "thumb position", 40, SB_THUMBPOSITION, 40 },
        { "top", 40, SB_TOP, 40 },
        { "bottom", 40, SB_BOTTOM, 40 },
        { "end scroll", 40, SB_ENDSCROLL, 40 },
    };
    const int p = dlg.pixelsPerPosition();
    for (const ScrollCase &c : cases) {
        SCOPED_TRACE(c.name);
        scrollTo(c.from);
        // The 77 is a thumb position that these codes have to ignore; no case expects to end
        // there.
        dlg.EvVScroll(c.code, 77);
        EXPECT_EQ(dlg.scrollPosition(), c.to);
        EXPECT_EQ(dlg.verticalScrollBar()->value(), c.to);
        // The offset is negative because scrolling down moves the content up. At 2 pixels a
        // position, position 41 gives -82.
        EXPECT_EQ(dlg.contentOffset(), -p * c.to);
    }
}

TEST_F(W2FormTest, DraggingTheThumbMovesTheContentTwoHundredPixels)
{
    // The 200 pixels below are 100 positions of 2 pixels, so another scale would make them
    // meaningless.
    ASSERT_EQ(dlg.pixelsPerPosition(), 2); // the form was laid out for 96 dots per inch
    // Measured in the dialog, because an edit's place within the content stays the same when the
    // content moves.
    const int top = edit(1000)->mapTo(&dlg, QPoint(0, 0)).y();
    scrollTo(100);
    EXPECT_EQ(edit(1000)->mapTo(&dlg, QPoint(0, 0)).y(), top - 200);
    // These two codes end a drag. The content has already followed the thumb, so they must not
    // move it again.
    dlg.EvVScroll(SB_THUMBPOSITION, 100);
    dlg.EvVScroll(SB_ENDSCROLL, 0);
    EXPECT_EQ(edit(1000)->mapTo(&dlg, QPoint(0, 0)).y(), top - 200);
    scrollTo(0);
    EXPECT_EQ(edit(1000)->mapTo(&dlg, QPoint(0, 0)).y(), top);
    scrollTo(250); // the bar keeps its range
    EXPECT_EQ(dlg.scrollPosition(), 100);
}

TEST_F(W2FormTest, TheScrollBarItselfFollowsTheRules)
{
    QScrollBar *bar = dlg.verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(dlg.scrollPosition(), 1);
    // A page up from 1 would pass 0 and is refused. Left to itself a QScrollBar would stop at 0,
    // so its value has to be held at 1 as well.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(dlg.scrollPosition(), 1);
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(dlg.scrollPosition(), 11);
    // On its own the bar would jump to 100. The form ignores the jump, just as it ignores
    // SB_BOTTOM.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(dlg.scrollPosition(), 11);
    EXPECT_EQ(dlg.contentOffset(), -11 * dlg.pixelsPerPosition());
}

TEST_F(W2FormTest, WheelOverTheFormStepsByLines)
{
    // As the turn reaches the form from the field under the pointer, which takes none.
    auto turn = [&](int delta) {
        // Places the pointer over the middle of an edit, in the dialog's own coordinates, since
        // the event is sent to the dialog itself.
        const QPointF at = edit(2050)->mapTo(&dlg, edit(2050)->rect().center());
        QWheelEvent wheel(at, dlg.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&dlg, &wheel);
    };
    // A delta of 120 is one notch of an ordinary wheel and moves three lines; a negative one
    // scrolls down.
    turn(-120);
    EXPECT_EQ(dlg.scrollPosition(), 3);
    // Half a notch moves nothing yet but must be remembered: the next half completes it and brings
    // the position from 3 to 6.
    turn(-60);
    EXPECT_EQ(dlg.scrollPosition(), 3);
    turn(-60);
    EXPECT_EQ(dlg.scrollPosition(), 6);
    // Two notches the other way make six lines, exactly back to 0.
    turn(240);
    EXPECT_EQ(dlg.scrollPosition(), 0);
    EXPECT_EQ(dlg.contentOffset(), 0);
}

TEST_F(W2FormTest, AtPosition100TheLastEditIsWhollyInsideTheWindow)
{
    for (int dpi : { 96, 144 }) {
        SCOPED_TRACE(dpi);
        // The resolution is given on construction, so each round builds a form of its own instead
        // of using the fixture's.
        TW2Dlg form(nullptr, &TW2TransferBuffer, W2DialogTemplate, dpi);
        form.EvVScroll(SB_THUMBTRACK, 100);
        // Mapped to the dialog because the edit's own geometry is relative to the content and
        // would not show the scrolling.
        const QRect last(form.control(4040)->mapTo(&form, QPoint(0, 0)),
                         form.control(4040)->size());
        const QRect client = form.clientRect();
        // Makes sure that the last edit comes into view by scrolling and not because the window
        // has grown taller.
        EXPECT_EQ(client.height(), form.clientSize().height());
        EXPECT_TRUE(client.contains(last)) << last.top() << ".." << last.bottom();
        const QRect first(form.control(1000)->mapTo(&form, QPoint(0, 0)),
                          form.control(1000)->size());
        EXPECT_LT(first.bottom(), client.top()); // and the form has moved up past its top row
    }
}

namespace {

using W2WindowTest = DesktopTest;

} // namespace

// A form's caption bar is in the highlight colour only while its window is the active one.
TEST_F(W2WindowTest, OnlyTheActiveWindowsCaptionBarIsHighlighted)
{
    // Forms are numbered from 0 in the order they are opened, and dialog(), window() and edit()
    // take that number.
    client->CmW2FileNew();
    client->CmW2FileNew();
    // Reads a pixel of the caption as it is painted, so the test covers the drawing and not just
    // the flag behind isCaptionActive().
    const auto barColour = [this](int entry) {
        const QImage image =
                dialog(entry)->findChild<QLabel *>(QStringLiteral("caption"))->grab().toImage();
        return image.pixel(2, image.height() / 2); // left of the centred title
    };
    const QPalette &p = dialog(0)->palette();
    const QRgb active = p.color(QPalette::Highlight).rgb();
    const QRgb inactive = p.color(QPalette::Mid).rgb();
    // If the palette used one colour for both states, the comparisons below could not tell them
    // apart.
    ASSERT_NE(active, inactive);
    // The form opened last is the active one.
    EXPECT_EQ(barColour(0), inactive);
    EXPECT_EQ(barColour(1), active);
    EXPECT_FALSE(dialog(0)->isCaptionActive());
    EXPECT_TRUE(dialog(1)->isCaptionActive());

    // Activation has to repaint both captions: the one that gains the highlight and the one that
    // loses it.
    client->setActiveSubWindow(window(0));
    EXPECT_EQ(barColour(0), active);
    EXPECT_EQ(barColour(1), inactive);

    // A worksheet made active leaves both forms inactive.
    client->CmPayFileNew();
    EXPECT_EQ(barColour(0), inactive);
    EXPECT_EQ(barColour(1), inactive);
}

TEST_F(W2WindowTest, TwoFormsKeepSeparateContentsThroughTheOneBuffer)
{
    client->CmW2FileNew();
    client->CmW2FileNew();
    // Typing changes just the edits. The shared record does not hold this text until a Get is made
    // on the form.
    edit(0, 1020)->setText("First Co");
    edit(1, 1020)->setText("Second Co");

    // The record now holds the first form's contents, while the second form's edit must keep its
    // own text.
    dialog(0)->TransferData(TDialog::TransferDirection::Get);
    EXPECT_STREQ(TW2TransferBuffer.Emp_Name, "First Co");
    EXPECT_EQ(edit(1, 1020)->text(), QStringLiteral("Second Co"));

    // Changes the record between the Get of one form and the Set of the other, as a calculated
    // value would.
    std::strcpy(TW2TransferBuffer.Fed_Wage, "475.00");
    // Set loads whatever the record holds at that moment. The second form thus takes over "First
    // Co" and loses "Second Co", which was never saved by a Get, so a form's own Get has to come
    // before its Set.
    dialog(1)->TransferData(TDialog::TransferDirection::Set);
    EXPECT_EQ(edit(1, 1020)->text(), QStringLiteral("First Co"));
    EXPECT_EQ(edit(1, 2050)->text(), QStringLiteral("475.00"));
    // The form the record was read from is not refreshed: a Set reaches just the form it is called
    // on.
    EXPECT_TRUE(edit(0, 2050)->text().isEmpty());
}
