/*
 * Checks the payroll worksheet dialog against tables of its expected layout and through its
 * behaviour. The first group of tests builds the dialog directly from its template and looks at
 * geometry, drawing, typing, tab order and the transfer buffer. The second group runs the desktop
 * program's commands and follows the results from current to stale and back, including the
 * question a save asks. In both, controls are found by number: inputs are 600 to 613 and results
 * 650 to 661.
 */
#include "dialogs/maindlg.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

#include "commands/mdiclient.h"
#include "core/include/global.h"
#include "resources/dialogs.h"
#include "tests/core/support.h"
#include "tests/platform/desktoptest.h"

namespace {

// A text and its rectangle in dialog units, which toPixels turns into pixels for the comparison.
// Rows are matched to widgets by index, so their order in a table matters.
struct Placed
{
    const char *text;
    int x, y, cx, cy;
};

// An input or result looked up by its id, so the order of the rows is free. The label is what the
// control must report as its accessible name, a trailing blank included.
struct FieldCase
{
    int id;
    const char *label;
    int x, y, cx, cy;
};

class WorksheetTest : public ::testing::Test
{
protected:
    // The dialog is a member and so is already built when this runs. The test of pTEdit needs the
    // reset to leave that pointer as the dialog's construction set it.
    void SetUp() override { ResetGlobals(); }

    TMainDlg dlg { nullptr, &TMainDlgTransferBuffer, WorksheetDialogTemplate };

    // The cast gives null when the id is unknown or belongs to another kind of control.
    QLineEdit *edit(int id) const { return qobject_cast<QLineEdit *>(dlg.control(id)); }
    QLabel *result(int id) const { return qobject_cast<QLabel *>(dlg.control(id)); }
};

// In the order findChildren returns the boxes, which is the order they were added to their parent.
constexpr Placed groups[] = {
    { "Hours", 3, 3, 342, 47 },
    { "Miscellaneous", 3, 52, 342, 92 },
    { "Taxes Paid", 3, 147, 342, 42 },
    { "Compensation", 3, 191, 342, 72 },
};

constexpr FieldCase fields[] = {
    { 600, "Straight ", 110, 12, 35, 13 },
    { 601, "Overtime ", 110, 29, 35, 13 },
    { 602, "Holiday", 299, 12, 34, 13 },
    { 603, "Vacation/Sick", 299, 29, 34, 13 },
    { 604, "Hourly Wage", 110, 62, 35, 13 },
    { 605, "Shift Differential", 110, 78, 35, 13 },
    { 606, "Filling Status [S - 1, M - 2]", 110, 94, 35, 13 },
    { 607, "Witholding Allowances", 110, 111, 35, 13 },
    { 608, "Non Taxable Deduction ($)", 110, 127, 35, 13 },
    { 609, "Non Taxable Deduction (%)", 299, 62, 35, 13 },
    { 610, "State Tax Percentage", 299, 78, 35, 13 },
    { 611, "Local Tax Percentage", 299, 94, 35, 13 },
    { 612, "Taxable Deduction (%)", 299, 111, 35, 13 },
    { 613, "Pay Period", 299, 127, 35, 13 },
    { 650, "State", 110, 158, 36, 10 },
    { 651, "Local", 110, 173, 36, 10 },
    { 652, "FICA", 301, 158, 36, 10 },
    { 653, "Income", 301, 173, 36, 10 },
    { 654, "Straight Pay", 110, 204, 36, 10 },
    { 655, "Overtime Pay", 110, 219, 36, 10 },
    { 656, "Holiday Pay", 110, 234, 36, 10 },
    { 657, "Sick/Vaction Pay", 110, 249, 36, 10 },
    { 658, "Shift Pay", 301, 204, 36, 10 },
    { 659, "Other Pay", 301, 219, 36, 10 },
    { 660, "Gross Pay", 301, 234, 36, 10 },
    { 661, "Net Pay", 301, 249, 36, 10 },
};

// The captions of the 14 inputs and 12 results, in the order the dialog's children are listed.
// That is not the order of the ids: "Witholding Allowances" comes after "Pay Period", and "FICA"
// before "Local".
constexpr Placed labels[] = {
    { "Straight ", 16, 16, 86, 10 },
    { "Overtime ", 16, 31, 86, 10 },
    { "Holiday", 203, 16, 86, 10 },
    { "Vacation/Sick", 203, 31, 86, 10 },
    { "Hourly Wage", 16, 65, 86, 10 },
    { "Shift Differential", 16, 80, 86, 10 },
    { "Filling Status [S - 1, M - 2]", 16, 97, 86, 10 },
    { "Non Taxable Deduction ($)", 17, 129, 86, 10 },
    { "Non Taxable Deduction (%)", 203, 65, 86, 10 },
    { "State Tax Percentage", 203, 80, 86, 10 },
    { "Local Tax Percentage", 203, 97, 86, 10 },
    { "Taxable Deduction (%)", 203, 113, 86, 10 },
    { "Pay Period", 203, 129, 86, 10 },
    { "Witholding Allowances", 16, 113, 86, 10 },
    { "State", 17, 160, 86, 10 },
    { "FICA", 203, 160, 86, 10 },
    { "Local", 17, 173, 86, 10 },
    { "Income", 203, 173, 86, 10 },
    { "Straight Pay", 17, 204, 86, 10 },
    { "Overtime Pay", 17, 219, 86, 10 },
    { "Holiday Pay", 17, 234, 86, 10 },
    { "Sick/Vaction Pay", 17, 249, 86, 10 },
    { "Shift Pay", 203, 204, 86, 10 },
    { "Other Pay", 203, 219, 86, 10 },
    { "Gross Pay", 203, 234, 86, 10 },
    { "Net Pay", 204, 249, 86, 10 },
};

} // namespace

TEST_F(WorksheetTest, LayoutFollowsTheTemplateInDialogUnits)
{
    EXPECT_EQ(dlg.size(), dlg.toPixels(0, 0, 348, 268).size());
    EXPECT_EQ(dlg.font().family(), QStringLiteral("Liberation Serif"));

    const QList<QGroupBox *> boxes = dlg.content()->findChildren<QGroupBox *>();
    ASSERT_EQ(boxes.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes[i]->title(), QString::fromLatin1(groups[i].text));
        EXPECT_EQ(boxes[i]->geometry(),
                  dlg.toPixels(groups[i].x, groups[i].y, groups[i].cx, groups[i].cy));
    }

    QList<QLabel *> texts;
    for (QLabel *l : dlg.content()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // Results are labels as well, but carry their own ids from 650 up; the captions are the
        // ones with id -1. Without this filter the 12 results would be counted among the 26 texts.
        if (l->property("controlId").toInt() == -1)
            texts << l;
    }
    ASSERT_EQ(texts.size(), 26);
    for (int i = 0; i < 26; ++i) {
        SCOPED_TRACE(labels[i].text);
        EXPECT_EQ(texts[i]->text(), QString::fromLatin1(labels[i].text));
        EXPECT_EQ(texts[i]->geometry(),
                  dlg.toPixels(labels[i].x, labels[i].y, labels[i].cx, labels[i].cy));
        EXPECT_TRUE(texts[i]->alignment() & Qt::AlignLeft);
    }

    for (const FieldCase &f : fields) {
        SCOPED_TRACE(f.id);
        QWidget *w = dlg.control(f.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), dlg.toPixels(f.x, f.y, f.cx, f.cy));
        EXPECT_EQ(w->accessibleName(), QString::fromLatin1(f.label));
    }
}

// Each group box is drawn as one line in the palette's text colour, its top at half the
// title's height with the title standing in it, and no line crosses or touches a field, a
// label or a result of the worksheet, in a light palette or a dark one.
TEST_F(WorksheetTest, GroupBoxLinesStandClearOfEveryField)
{
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        // The dark palette stays on the dialog once set, so the light round has to come first.
        if (dark)
            dlg.setPalette(DarkPalette());
        const QRgb ink = dlg.palette().color(QPalette::WindowText).rgb();
        const QList<QGroupBox *> boxes = dlg.content()->findChildren<QGroupBox *>();
        ASSERT_EQ(boxes.size(), 4);
        for (QGroupBox *box : boxes) {
            SCOPED_TRACE(box->title().toStdString());
            // The fields and captions are siblings of the box, not its children, so the picture
            // holds just the frame and the title.
            const QImage image = box->grab().toImage();
            // The rows where the line crosses the middle of the box, away from its title.
            std::vector<int> lines;
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(image.width() / 2, y) == ink)
                    lines.push_back(y);
            }
            // One row for the top line and one for the bottom. A line two pixels thick would give
            // more rows, and so would a title reaching the middle column.
            ASSERT_EQ(lines.size(), 2u);
            // The rows found are relative to the box. Adding its y brings them into the
            // coordinates of the controls' geometry, which are compared with them below.
            const int top = box->y() + lines[0];
            const int bottom = box->y() + lines[1];
            const int fontHeight = box->fontMetrics().height();
            // The division drops the remainder: a font 15 pixels high puts the line in row 7.
            EXPECT_EQ(lines[0], fontHeight / 2);
            EXPECT_EQ(lines[1], box->height() - 1);
            // Both sides of the box.
            EXPECT_EQ(image.pixel(0, image.height() / 2), ink);
            EXPECT_EQ(image.pixel(image.width() - 1, image.height() / 2), ink);

            // The title's letters (pixels nearer the text colour than the background's)
            // reach above and below the line, which does not run through them.
            const int paper = qGray(dlg.palette().color(QPalette::Window).rgb());
            const int titleLeft = box->fontMetrics().averageCharWidth();
            const int titleRight = titleLeft + box->fontMetrics().horizontalAdvance(box->title());
            bool above = false, below = false;
            for (int y = 0; y < fontHeight; ++y) {
                for (int x = titleLeft; x < titleRight; ++x) {
                    const int grey = qGray(image.pixel(x, y));
                    // Smoothed letters have shades between the two colours, so a pixel counts as
                    // ink when it is nearer to it. With ink at 0 and paper at 240, a grey of 100
                    // counts (100 against 140) and one of 130 does not (130 against 110).
                    if (std::abs(grey - qGray(ink)) < std::abs(grey - paper)) {
                        above = above || y < lines[0];
                        below = below || y > lines[0];
                    }
                }
            }
            // A line drawn through the title would colour each pixel of this row and make the
            // count equal to the title's width. Letters may add some ink of their own, so the
            // count need not be zero.
            int lineInTitle = 0;
            for (int x = titleLeft; x < titleRight; ++x)
                lineInTitle += image.pixel(x, lines[0]) == ink ? 1 : 0;
            EXPECT_LT(lineInTitle, titleRight - titleLeft);
            EXPECT_TRUE(above);
            EXPECT_TRUE(below);

            // Every control in the box stands strictly between its lines.
            for (QWidget *w : dlg.content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                // The other group boxes are passed over, as are controls that lie wholly outside
                // this one. A control that sticks out partly still intersects the box and fails
                // the checks below.
                if (w == box || qobject_cast<QGroupBox *>(w)
                    || !w->geometry().intersects(box->geometry()))
                    continue;
                SCOPED_TRACE(w->property("controlId").toInt());
                const QRect r = w->geometry();
                // QRect's bottom and right are the last row and column inside the rectangle, so
                // the strict comparisons keep the control off the line itself. In "Hours", which
                // spans 3 to 50 in dialog units, the lower edits run from 29 to 42.
                EXPECT_GT(r.top(), top);
                EXPECT_LT(r.bottom(), bottom);
                EXPECT_GT(r.left(), box->x());
                EXPECT_LT(r.right(), box->geometry().right());
            }
        }
    }
}

TEST_F(WorksheetTest, EditsAreRightAlignedAndTakeNineCharacters)
{
    for (int id = 600; id <= 613; ++id) {
        SCOPED_TRACE(id);
        QLineEdit *e = edit(id);
        EXPECT_TRUE(e->alignment() & Qt::AlignRight);
        // Ten keys are typed and the tenth, "0", must be dropped. The expected text also relies on
        // the edits being empty at the start.
        QTest::keyClicks(e, "1234567890");
        EXPECT_EQ(e->text(), QStringLiteral("123456789"));
    }
}

TEST_F(WorksheetTest, ResultFieldsCannotBeEditedOrFocused)
{
    for (int id = 650; id <= 661; ++id) {
        SCOPED_TRACE(id);
        QLabel *r = result(id);
        // The assertion ends the test on a missing or wrong control, since the lines after it use
        // the pointer.
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(r->textInteractionFlags() & Qt::TextEditable, 0);
        EXPECT_TRUE(r->alignment() & Qt::AlignRight);
        EXPECT_TRUE(r->text().isEmpty());
    }
}

TEST_F(WorksheetTest, TabOrderRunsFrom600To613)
{
    dlg.show();
    // Qt gives keyboard focus to widgets of the active window, so without this focusWidget() could
    // be null in the loop.
    QApplication::setActiveWindow(&dlg);
    edit(600)->setFocus();
    for (int id = 601; id <= 613; ++id) {
        // The key goes to whichever widget has the focus now, so each step starts from where the
        // one before ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), edit(id)) << id;
    }
    // One more Tab from 613 goes round to 600, which shows that the results are left out of the
    // chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit(600));
}

TEST_F(WorksheetTest, TransferRoundTripKeepsEveryText)
{
    // The buffer carries text, not numbers, so the samples include an empty string, letters, a
    // leading blank, an exponent and a text of the full nine characters. Any parsing or trimming
    // on the way would change one of them.
    const char *texts[14] = { "40", "5.5", "123456789", "",     "10.25", "abc",  "2",
                              "-3", "1e2", " 7",        "3.00", "1",     "0.00", "2.5" };
    for (int i = 0; i < 14; ++i)
        edit(600 + i)->setText(texts[i]);
    dlg.SetTransferBuffer(&TMainDlgTransferBuffer);
    dlg.TransferData(TDialog::TransferDirection::Get);
    for (int i = 0; i < 14; ++i)
        EXPECT_STREQ(TMainDlgTransferBuffer.Edit[i], texts[i]) << i;

    // Get has filled the buffer from the edits. Emptying them now proves that the texts seen after
    // Set come out of the buffer.
    for (int i = 0; i < 14; ++i)
        edit(600 + i)->clear();
    // Static[k] belongs to the result with id 650 + k, so entries 0 and 11 test the first and the
    // last field. Entry 5, for 655, is left unfilled and has to show as empty.
    std::strcpy(TMainDlgTransferBuffer.Static[0], "14.25");
    std::strcpy(TMainDlgTransferBuffer.Static[11], "00.00");
    dlg.TransferData(TDialog::TransferDirection::Set);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(edit(600 + i)->text(), QString::fromLatin1(texts[i])) << i;
    EXPECT_EQ(result(650)->text(), QStringLiteral("14.25"));
    EXPECT_EQ(result(661)->text(), QStringLiteral("00.00"));
    EXPECT_TRUE(result(655)->text().isEmpty());
}

TEST_F(WorksheetTest, PTEditIsTheLatestWorksheetsStraightHoursAndLetGoWithIt)
{
    EXPECT_EQ(pTEdit, edit(600));
    {
        // The newest worksheet takes the pointer over from dlg. When it is destroyed the pointer
        // becomes null and does not go back to dlg's edit, although dlg still exists.
        TMainDlg later(nullptr, &TMainDlgTransferBuffer, WorksheetDialogTemplate);
        EXPECT_EQ(pTEdit, later.control(600));
    }
    EXPECT_EQ(pTEdit, nullptr);
}

namespace {

using StaleResultsTest = DesktopTest;

// Result k counted from 0, so 10 is Gross Pay (660) and 11 is Net Pay (661).
QLabel *resultField(TDialog *dialog, int k)
{
    return qobject_cast<QLabel *>(dialog->control(650 + k));
}

} // namespace

// From the first input that differs from the ones the results came from, the twelve results
// are dimmed with the tooltip; typing back the old text shows them as before.
TEST_F(StaleResultsTest, ResultsOfOtherInputsAreDimmedWithTheirTooltip)
{
    client->CmPayFileNew();
    for (int k = 0; k < 12; ++k) {
        EXPECT_TRUE(resultField(dialog(0), k)->isEnabled());
        EXPECT_EQ(resultField(dialog(0), k)->toolTip(), QString());
    }
    edit(0, 604)->setText(QStringLiteral("12.50"));
    for (int k = 0; k < 12; ++k) {
        EXPECT_FALSE(resultField(dialog(0), k)->isEnabled());
        EXPECT_EQ(resultField(dialog(0), k)->toolTip(),
                  QStringLiteral("The inputs changed: choose Pay Calculation to compute the "
                                 "results again."));
    }
    // "0.00" is the text a new worksheet has in this edit, so the inputs match the results again
    // without a calculation.
    edit(0, 604)->setText(QStringLiteral("0.00"));
    EXPECT_TRUE(resultField(dialog(0), 11)->isEnabled());
    EXPECT_EQ(resultField(dialog(0), 11)->toolTip(), QString());

    // Pay Calculation makes them the results of the inputs as they stand.
    edit(0, 600)->setText(QStringLiteral("40"));
    edit(0, 604)->setText(QStringLiteral("10"));
    client->CmCalcPay();
    EXPECT_TRUE(resultField(dialog(0), 11)->isEnabled());
    // 40 straight hours at a wage of 10 give a gross pay of 400.00.
    EXPECT_EQ(resultField(dialog(0), 10)->text(), QStringLiteral("400.00"));
}

// Save of a worksheet whose results are stale asks first: Yes computes them (prompts and
// all) and saves, No saves them as they stand, Cancel saves nothing.
TEST_F(StaleResultsTest, SaveAsksToComputeStaleResultsFirst)
{
    TempDir dir;
    const std::string question = "The results were computed from other inputs. Compute them now ?";
    client->CmPayFileNew();
    edit(0, 600)->setText(QStringLiteral("40"));
    edit(0, 604)->setText(QStringLiteral("10"));

    // Cancel has to end the command before a file name is asked for, which is why no file request
    // may be recorded.
    seam.answers = { Answer::Cancel };
    client->CmSaveAs();
    EXPECT_EQ(seam.shown, std::vector<std::string> { question });
    EXPECT_EQ(seam.shownButtons, std::vector<Buttons> { Buttons::YesNoCancel });
    EXPECT_TRUE(seam.fileRequests.empty());

    seam.answers = { Answer::No };
    seam.files = { dir.path("stale.PT7") };
    client->CmSaveAs();
    // The first 74 characters are the heading and the first seven inputs, each with six decimals
    // and a blank after it. They hold the typed 40 and 10, so the inputs are saved as they stand
    // although the results are older.
    EXPECT_EQ(dir.read("stale.PT7").substr(0, 74),
              "tolvane  40.000000 0.000000 0.000000 0.000000 10.000000 0.000000 1.000000 ");
    EXPECT_NE(dir.read("stale.PT7").find(" 0.000000 0.000000 0.000000 0.000000 0.000000 "),
              std::string::npos);
    // No prompt came up, so the answer No did not start a calculation.
    EXPECT_TRUE(seam.prompts.empty());

    // Saving with No left the results stale, so the same question comes again for this third save.
    seam.answers = { Answer::Yes };
    seam.files = { dir.path("fresh.PT7") };
    client->CmSaveAs();
    ASSERT_EQ(seam.prompts.size(), 1u);
    EXPECT_EQ(seam.prompts[0].title, "Other Pay");
    EXPECT_EQ(edit(0, 600)->text(), QStringLiteral("40"));
    EXPECT_EQ(resultField(dialog(0), 10)->text(), QStringLiteral("400.00"));
    // The gross pay of 400.00 is saved with the inputs it came from.
    EXPECT_NE(dir.read("fresh.PT7").find(" 400.000000 "), std::string::npos);
    // One question for each of the three saves, answered Cancel, No and Yes; the list was not
    // cleared in between.
    EXPECT_EQ(seam.shown, std::vector<std::string>(3, question));

    // Current results are saved without a question.
    seam.shown.clear();
    // The calculation made by the last save left the results current, and the worksheet now has a
    // file to go to, so neither gives cause for a message.
    client->CmSave();
    EXPECT_TRUE(seam.shown.empty());
}
