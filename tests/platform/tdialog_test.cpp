/*
 * Checks how dialog templates become pixels and how text moves between controls and a record of
 * fixed-width fields. One sample template and its Record serve the layout and transfer tests, and
 * each dialog gets its resolution as an argument instead of taking the screen's. The expected
 * sizes rest on the metrics of the Liberation fonts, so those must be installed.
 */
#include "platform/tdialog.h"

#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/inputdialog.h"

namespace {

// Controls 10, 11 and 12 stand in the order of Record's fields. Control 12 is a Text, so it is
// bound with bindStatic and refused by bindEdit.
const ControlTemplate sampleControls[] = {
    { -1, ControlKind::Text, "Name", 4, 4, 40, 8, 0 },
    { 10, ControlKind::Edit, "", 50, 2, 60, 12, Border | TabStop, "Name" },
    { 11, ControlKind::Edit, "", 50, 20, 60, 12, Border | TabStop | AlignRight, "Amount" },
    { 12, ControlKind::Text, "", 50, 40, 60, 8, AlignRight, "Total" },
};

const DialogTemplate sample = {
    99, nullptr, "Sample", "MS Sans Serif", 8, 0, 0, 120, 60, ChildWindow, sampleControls,
};

// Each width counts the end mark, so name[6] takes five characters. With char arrays alone there
// is no padding: the fields start at bytes 0, 6 and 10, just as the widths add up.
struct Record
{
    char name[6];
    char amount[4];
    char total[5];
};

} // namespace

TEST(DialogUnits, MulDivRoundsHalfAwayFromZero)
{
    EXPECT_EQ(MulDiv(10, 7, 4), 18); // 17.5
    EXPECT_EQ(MulDiv(3, 13, 8), 5); // 4.875
    // -17.5 goes to -18; adding a half and rounding down would give -17.
    EXPECT_EQ(MulDiv(-10, 7, 4), -18);
    EXPECT_EQ(MulDiv(0, 13, 8), 0);
}

TEST(DialogUnits, OldFacesMapToTheirLiberationStandIns)
{
    struct FaceCase
    {
        const char *face;
        const char *host;
    };
    constexpr FaceCase cases[] = {
        { "Times New Roman", "Liberation Serif" },
        { "Tms Rmn", "Liberation Serif" },
        { "Courier New", "Liberation Mono" },
        { "MS Sans Serif", "Liberation Sans" },
        { "Helv", "Liberation Sans" },
        { "System", "Liberation Sans" },
    };
    for (const FaceCase &c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(HostFace(c.face), QString::fromLatin1(c.host));
        // QFontInfo tells which font was really matched, so this fails where the Liberation fonts
        // are absent, even if the name was mapped well.
        EXPECT_EQ(QFontInfo(DialogFont(c.face, 8, 96)).family(), QString::fromLatin1(c.host));
    }
}

// The sample template in pixels with MS Sans Serif 8 (Liberation Sans) at two resolutions:
// x times the average character width over 4, y times the character height over 8, halves
// rounded away from zero (112.5 is 113, 42.5 is 43, 127.5 is 128).
TEST(DialogUnits, ControlsArePlacedByTheFontsAverageWidthAndHeight)
{
    struct PixelCase
    {
        int dpi;
        QSize base;
        QRect name;
        QRect amount;
        QRect total;
        QSize dialog;
    };
    // For control 10 at 96 dpi, x is 50 * 6 / 4 = 75 and y is 2 * 12 / 8 = 3. At 144 dpi its y is
    // 2 * 17 / 8 = 4.25, so 4, and its height 12 * 17 / 8 = 25.5, so 26.
    const PixelCase cases[] = {
        { 96, QSize(6, 12), QRect(75, 3, 90, 18), QRect(75, 30, 90, 18), QRect(75, 60, 90, 12),
          QSize(180, 90) },
        { 144, QSize(9, 17), QRect(113, 4, 135, 26), QRect(113, 43, 135, 26),
          QRect(113, 85, 135, 17), QSize(270, 128) },
    };
    for (const PixelCase &c : cases) {
        SCOPED_TRACE(c.dpi);
        TDialog d(nullptr, sample, c.dpi);
        EXPECT_EQ(d.baseUnits(), c.base);
        EXPECT_EQ(d.control(10)->geometry(), c.name);
        EXPECT_EQ(d.control(11)->geometry(), c.amount);
        EXPECT_EQ(d.control(12)->geometry(), c.total);
        EXPECT_EQ(d.size(), c.dialog);
    }
}

TEST(Transfer, BindsByCreationOrderAndFieldWidth)
{
    TDialog d(nullptr, sample, 96);
    Record r;
    // Filled with a letter, so that the comparisons below show that Get writes zeros up to the end
    // of each field and not just the text.
    std::memset(&r, 'x', sizeof r);
    // The order of these calls decides which bytes a control gets: name takes 0 to 5, amount 6 to
    // 9 and total 10 to 14. Swapping two of them would shift the fields.
    QLineEdit *name = d.bindEdit(10, sizeof r.name);
    QLineEdit *amount = d.bindEdit(11, sizeof r.amount);
    QLabel *total = d.bindStatic(12, sizeof r.total);
    d.SetTransferBuffer(&r);
    // One less than the field, which leaves room for the end mark.
    EXPECT_EQ(name->maxLength(), 5);
    EXPECT_EQ(amount->maxLength(), 3);
    EXPECT_TRUE(amount->alignment() & Qt::AlignRight);
    EXPECT_EQ(amount->accessibleName(), QStringLiteral("Amount"));

    name->setText("Ann");
    amount->setText("12");
    total->setText("99.5");
    d.TransferData(TDialog::TransferDirection::Get);
    EXPECT_EQ(std::memcmp(r.name, "Ann\0\0\0", 6), 0);
    EXPECT_EQ(std::memcmp(r.amount, "12\0\0", 4), 0);
    EXPECT_EQ(std::memcmp(r.total, "99.5\0", 5), 0);

    // A field without its end mark shows only what its width holds.
    std::memcpy(r.name, "ABCDEF", 6);
    // Two bytes are the digit and its end mark, so the old "12" now reads as "1".
    std::memcpy(r.amount, "1", 2);
    d.TransferData(TDialog::TransferDirection::Set);
    EXPECT_EQ(name->text(), QStringLiteral("ABCDE"));
    EXPECT_EQ(amount->text(), QStringLiteral("1"));
    // The record still holds the text that Get stored, so Set brings back the same.
    EXPECT_EQ(total->text(), QStringLiteral("99.5"));
}

TEST(Transfer, WithoutABufferMovesNothing)
{
    TDialog d(nullptr, sample, 96);
    QLineEdit *name = d.bindEdit(10, 6);
    name->setText("kept");
    d.TransferData(TDialog::TransferDirection::Set);
    d.TransferData(TDialog::TransferDirection::Get);
    EXPECT_EQ(name->text(), QStringLiteral("kept"));
    // The id -1 belongs to the label, which is no edit either.
    EXPECT_EQ(d.bindEdit(-1, 4), nullptr);
    EXPECT_EQ(d.bindEdit(12, 4), nullptr); // a static is no edit
}

TEST(Transfer, EscapeLeavesADocumentsDialogShown)
{
    QWidget host;
    TDialog d(&host, sample, 96);
    host.show();
    d.show();
    d.control(10)->setFocus();
    // A plain QDialog hides on Escape. A line edit leaves the key to its parent, so it does reach
    // the dialog here, which must stay.
    QTest::keyClick(d.control(10), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
}

TEST(InputDialog, FollowsItsTemplate)
{
    TInputDialog d(nullptr, "Other Pay", "Other Pay:", "0.00", 6, 96);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Other Pay"));
    EXPECT_EQ(qobject_cast<QLabel *>(d.control(4091))->text(), QStringLiteral("Other Pay:"));
    EXPECT_EQ(d.edit()->text(), QStringLiteral("0.00"));
    EXPECT_EQ(d.edit()->selectedText(), QStringLiteral("0.00"));
    // At 96 dpi the width is 179 * 6 / 4 = 268.5, so 269, and the height is 76 * 12 / 8 = 114.
    EXPECT_EQ(d.size(), QSize(269, 114)); // 179 x 76 dialog units
    EXPECT_EQ(d.font().family(), QStringLiteral("Liberation Sans"));
    // The typing replaces the selected "0.00". The limit of 6 is the number of characters here,
    // while the width given to bindEdit also counts the end mark.
    QTest::keyClicks(d.edit(), "12345678");
    EXPECT_EQ(d.text(), "123456");
}
