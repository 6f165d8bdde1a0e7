/*
 * Checks how amounts turn into the short texts the worksheet, prompts and W2 boxes show, and how
 * typed texts turn back into numbers. Tables of cases cover the text functions and ReadNumber one
 * value at a time. The BufferTest cases then work on two shared globals, V and
 * TMainDlgTransferBuffer: UpdateBuffer writes texts from V, and UpdateVariables reads them back.
 * Values too large to show survive that trip only through StarredInputs, noted after UpdateBuffer
 * and put back after UpdateVariables.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "core/calc/update.h"
#include "core/include/global.h"
#include "tests/core/support.h"

namespace {

// The expected text is compared exactly, so its length, leading zeros and point all count; the
// name only labels a failure.
struct TextCase
{
    const char *name;
    double value;
    const char *text;
};

// The value is first rounded to eight significant digits and then cut, not rounded, to two
// decimals. So 9.999 stays 9.9990000 and shows 09.99, while 2.9999999999 has already become
// 3.0000000 and shows 03.00. The longest texts, such as 1234567.9, take nine characters, which
// leaves room for the terminator in a ten-byte slot.
constexpr TextCase worksheetCases[] = {
    { "zero", 0, "00.00" },
    { "one digit gets a leading zero", 5, "05.00" },
    { "cuts after two decimals", 9.999, "09.99" },
    { "rounds at the eighth digit only", 2.9999999999, "03.00" },
    { "two digits", 12.5, "12.50" },
    { "below one has no leading zero", 0.5, ".50" },
    { "four digits cut", 1234.5678, "1234.56" },
    { "six digits round at the eighth", 123456.789, "123456.79" },
    { "seven digits keep one decimal", 1234567.89, "1234567.9" },
    { "eight digits end in the point", 12345678.9, "12345679." },
    { "never shows a minus sign", -3.5, "03.50" },
    { "just below 0.10 rounds up to .10", 0.0999999999, ".10" },
    { "below 0.10 shows 00. and two cut decimals", 0.05, "00.05" },
    { "below 0.10 cuts the rounded digits", 0.0789, "00.07" },
    { "below 0.01 shows 00.00", 0.004, "00.00" },
    { "a tiny magnitude shows 00.00", 1e-300, "00.00" },
    { "100,000,000 has no room for its point", 1e8, "********" },
    { "rounding up to 100,000,000 too", 99999999.5, "********" },
    { "just below 100,000,000", 99999999.4, "99999999." },
    { "a huge value", 1e300, "********" },
    { "negative below 0.10", -0.07, "00.07" },
};

TEST(WorksheetText, FollowsTheAmountRule)
{
    for (const TextCase &c : worksheetCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorksheetText(c.value), c.text);
    }
}

// The digit is the first significant one, not the whole part: 12 shows 1, and 0.3 shows 3 rather
// than 0.
TEST(WorksheetText, FilingStatusShowsItsFirstDigit)
{
    const TextCase cases[] = {
        { "single", 1, "1" },      { "married", 2, "2" },      { "zero", 0, "0" },
        { "twelve", 12, "1" },     { "a fraction", 2.5, "2" }, { "negative", -2, "2" },
        { "below one", 0.3, "3" },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorksheetText(c.value, WorksheetSlot::FilingStatus), c.text);
    }
}

// The allowance slot shows the count that is deducted: the whole part, all its digits.
TEST(WorksheetText, AllowancesShowTheCountThatIsDeducted)
{
    // The count is cut before any rounding to digits. Rounded to eight digits, 9.99999999 would
    // become 10 and show one allowance too many; here it stays 9. Nine digits are the most a
    // ten-byte slot holds beside its terminator, so 1234567890 turns into stars.
    const TextCase cases[] = {
        { "none", 0, "0" },
        { "three", 3, "3" },
        { "ten", 10, "10" },
        { "twelve", 12, "12" },
        { "a fraction below one shows its whole part", 0.5, "0" },
        { "nine and a half is nine, not 95", 9.5, "9" },
        { "2.7 is two", 2.7, "2" },
        { "just below ten stays nine", 9.99999999, "9" },
        { "three digits", 123, "123" },
        { "nine digits fit the slot", 123456789, "123456789" },
        { "ten digits do not", 1234567890, "********" },
        { "a negative count deducts nothing", -3, "0" },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WorksheetText(c.value, WorksheetSlot::Allowances), c.text);
    }
}

TEST(PromptText, FollowsThePromptRule)
{
    // Below 100,000 the value is rounded to five significant digits, then cut to two decimals:
    // 150.756 rounds to 150.76, but 12.456 keeps its five digits and is cut to 12.45. From 100,000
    // up there is no room for a point in six characters, so the nearest whole number is shown,
    // with ties going to the even one.
    const TextCase cases[] = {
        { "zero", 0, "0.00" },
        { "a whole number", 8, "8.00" },
        { "one decimal", 7.5, "7.50" },
        { "two decimals", 12.45, "12.45" },
        { "three digits", 150.75, "150.75" },
        { "four digits keep their fifth digit", 1234.5, "1234.5" },
        { "four digits round at the fifth", 1234.56, "1234.6" },
        { "five digits end in the point", 12345, "12345." },
        { "three digits round at the fifth", 150.756, "150.76" },
        { "below one", 0.5, ".50" },
        { "no sign", -12.45, "12.45" },
        { "below 0.1: point and two cut decimals", 0.05, ".05" },
        { "below 0.01", 0.004, ".00" },
        { "just below 100,000", 99999.4, "99999." },
        { "rounding up to 100,000 shows the whole number", 99999.5, "100000" },
        { "100,000 shows its six digits", 100000, "100000" },
        { "six digits fill the prompt", 123456, "123456" },
        { "six digits round to a whole number", 123456.7, "123457" },
        { "a half rounds to the even whole number", 123456.5, "123456" },
        { "no sign from 100,000 up", -123456.7, "123457" },
        { "the largest whole number shown", 999999.4, "999999" },
        { "rounding up to 1,000,000 shows stars", 999999.5, "******" },
        { "1,000,000 cannot be shown", 1e6, "******" },
        { "a huge value", 1e300, "******" },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PromptText(c.value), c.text);
    }
}

// Accepted with OK, a prompt's text gives the number it reads as; the stars it was shown
// with keep the value they stand for, and any other text reads by the number rule.
TEST(PromptValue, StarsAcceptedAsShownKeepTheValue)
{
    // The value the prompt was opened with, the text present at OK, and the number that must
    // result.
    struct Case
    {
        const char *name;
        double shown;
        const char *accepted;
        double value;
    };
    // Stars count only if the opening value would itself show as six stars. 5e6 does and comes
    // back whole; 12.45 does not, so stars typed there read as 0. Digits accepted unchanged still
    // lose what the text left out: 123456.7 comes back as 123457.
    const Case cases[] = {
        { "stars as shown", 5e6, "******", 5e6 },
        { "stars as shown for a negative value", -1234567.25, "******", -1234567.25 },
        { "fewer stars", 5e6, "*****", 0 },
        { "stars and a digit", 5e6, "*****1", 0 },
        { "a number typed over the stars", 5e6, "12", 12 },
        { "an empty text", 5e6, "", 0 },
        { "stars typed over a value that shows", 12.45, "******", 0 },
        { "a whole number shown reads as shown", 123456.7, "123457", 123457 },
        { "a text shown reads as shown", 12.456, "12.45", 12.45 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PromptValue(c.shown, c.accepted), c.value);
    }
}

TEST(W2BoxText, FollowsTheBoxRule)
{
    // Same round-then-cut scheme as the worksheet, but with eleven digits. 99999999.99 fills
    // eleven characters; 1e8 with its decimals would need twelve, so it becomes stars.
    const TextCase cases[] = {
        { "zero", 0, "0.00" },
        { "a whole number", 5, "5.00" },
        { "cut after two decimals", 1234.567, "1234.56" },
        { "five digits", 12345.678, "12345.67" },
        { "below one has no leading zero", 0.5, ".50" },
        { "rounds at the eleventh digit", 2.99999999999, "3.00" },
        { "no sign", -49.6, "49.60" },
        { "the largest that fits", 99999999.99, "99999999.99" },
        { "from 100,000,000 up eleven stars", 1e8, "***********" },
        { "below 0.1: point and two cut decimals", 0.0789, ".07" },
        { "below 0.01", 0.001, ".00" },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(W2BoxText(c.value), c.text);
    }
}

struct ReadCase
{
    const char *text;
    double value;
};

TEST(ReadNumber, FollowsTheDecimalGrammar)
{
    // The longest leading part that forms a number counts and the rest is ignored. An exponent
    // without digits is dropped, so 1e reads 1 and 1.5e+ reads 1.5. A number too large for a
    // double gives 0, not infinity.
    const ReadCase cases[] = {
        { "", 0 },         { "abc", 0 },       { "12abc", 12 },   { "-5", -5 },
        { "  +3.5", 3.5 }, { "\t7", 7 },       { "1e3", 1000 },   { "1e", 1 },
        { "1.5e+", 1.5 },  { "2.5E-1", 0.25 }, { ".5", 0.5 },     { ".", 0 },
        { "5.", 5 },       { "-.25", -0.25 },  { "+", 0 },        { "1,5", 1 },
        { "inf", 0 },      { "-infinity", 0 }, { "nan", 0 },      { "0x10", 0 },
        { "1e999", 0 },    { "-1e999", 0 },    { "00.05", 0.05 }, { "12345678.", 12345678 },
        { "********", 0 }, { "1 2", 1 },       { "- 5", 0 },      { "1e+2x", 100 },
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadNumber(c.text), c.value);
    }
}

TEST(ReadNumber, IgnoresTheUsersLocale)
{
    GermanLocale german;
    EXPECT_EQ(ReadNumber("12.45"), 12.45);
    // The comma ends the number even where the locale uses it as the decimal sign.
    EXPECT_EQ(ReadNumber("12,45"), 12);
    EXPECT_EQ(WorksheetText(1234.5678), "1234.56");
    EXPECT_EQ(PromptText(12.45), "12.45");
    EXPECT_EQ(W2BoxText(0.5), ".50");
}

class BufferTest : public CoreTest
{
protected:
    // Leaves the last byte null, since at most nine characters are copied into the cleared slot;
    // longer texts are cut.
    static void put(char (&slot)[10], const char *text)
    {
        std::memset(slot, 0, sizeof slot);
        std::strncpy(slot, text, 9);
    }
    // Stops at ten bytes, so a slot without a terminator is not read past its end.
    static std::string slot(const char (&s)[10]) { return std::string(s, strnlen(s, 10)); }
};

TEST_F(BufferTest, UpdateBufferWritesEverySlotByItsRule)
{
    // Entries 6 and 7 are the filing status and allowance slots, which show bare digits instead of
    // amounts. Entry 13, the pay period, shows its amount text only up to the point: 02.00 becomes
    // 02.
    const double inputs[14] = { 40, 5, 0, 0, 10, 0, 1, 3, 0, 0, 3, 1, 0, 2 };
    std::copy(std::begin(inputs), std::end(inputs), V);
    // Results start at V[14], so V[25] lands in Static[11], where 363.2685 is cut to 363.26.
    V[25] = 363.2685;
    UpdateBuffer(2);
    const char *expected[14] = { "40.00", "05.00", "00.00", "00.00", "10.00", "00.00", "1",
                                 "3",     "00.00", "00.00", "03.00", "01.00", "00.00", "02" };
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(TMainDlgTransferBuffer.Edit[i]), expected[i]);
    }
    EXPECT_EQ(slot(TMainDlgTransferBuffer.Static[0]), "00.00");
    EXPECT_EQ(slot(TMainDlgTransferBuffer.Static[11]), "363.26");
}

TEST_F(BufferTest, ResultsOnlyLeaveTheInputsButCutThePayPeriod)
{
    // UpdateBuffer would not write such a text itself, so finding it afterwards proves the slot
    // was left alone.
    for (int i = 0; i < 14; ++i)
        put(TMainDlgTransferBuffer.Edit[i], "7.5x");
    put(TMainDlgTransferBuffer.Edit[13], "2.5");
    V[14] = 12.5;
    UpdateBuffer(1);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(slot(TMainDlgTransferBuffer.Edit[i]), "7.5x");
    EXPECT_EQ(slot(TMainDlgTransferBuffer.Edit[13]), "2");
    EXPECT_EQ(slot(TMainDlgTransferBuffer.Static[0]), "12.50");

    // With 0 the inputs are written from V, so the pay period now comes from V[13] and no longer
    // from the 2 left in its slot.
    UpdateBuffer(0);
    EXPECT_EQ(slot(TMainDlgTransferBuffer.Static[0]), "12.50");
    EXPECT_EQ(slot(TMainDlgTransferBuffer.Edit[13]), "00");
}

TEST_F(BufferTest, UpdateVariablesReadsInputsOnlyUnlessAskedForResults)
{
    // None of the texts below reads as 9, so a 9 found later marks a variable that was not
    // touched.
    for (double &v : V)
        v = 9;
    const char *texts[14] = { "",    "abc", "12abc", "-5", " 1.5", "1e2", "0",
                              "2.7", "3",   "4",     "5",  "6",    "7",   "8" };
    for (int i = 0; i < 14; ++i)
        put(TMainDlgTransferBuffer.Edit[i], texts[i]);
    for (int j = 0; j < 12; ++j)
        put(TMainDlgTransferBuffer.Static[j], "1.25");
    UpdateVariables(0);
    // Reading does not cut: 2.7 in the allowance slot stays 2.7. Only writing the slot reduces it
    // to a whole count.
    const double expected[14] = { 0, 0, 12, -5, 1.5, 100, 0, 2.7, 3, 4, 5, 6, 7, 8 };
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(V[i], expected[i]);
    for (int i = 14; i < 29; ++i)
        EXPECT_EQ(V[i], 9);

    UpdateVariables(1);
    for (int i = 14; i < 26; ++i)
        EXPECT_EQ(V[i], 1.25);
    // The last three variables have no slot in the dialog, so reading the results passes them by.
    for (int i = 26; i < 29; ++i)
        EXPECT_EQ(V[i], 9);

    V[0] = 42;
    // An argument other than 0 or 1 reads nothing here; the empty Edit[0] would otherwise have
    // turned 42 into 0.
    UpdateVariables(3);
    EXPECT_EQ(V[0], 42);
}

// A value shown in the worksheet and read back is the shown value: a typed -5 comes back +5,
// 0.05 as 0.05, an allowance of 9.5 as the 9 that is deducted, a too large value as 0.
TEST_F(BufferTest, ShownTextsReadBackAsTheirCutValues)
{
    const double values[14] = {
        -5, 0.05, 0.0789, 1234.5678, 1e8, 0, 1, 9.5, 0.004, 0, 0, 0, 0, 2.5
    };
    const double readBack[14] = { 5, 0.05, 0.07, 1234.56, 0, 0, 1, 9, 0, 0, 0, 0, 0, 2 };
    std::copy(std::begin(values), std::end(values), V);
    UpdateBuffer(2);
    // Without KeepStarredInputs the stars of 1e8 read as 0. The pay period 2.5 was written as 02
    // and so returns as 2.
    UpdateVariables(0);
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(V[i], readBack[i]);
    }
}

// The starred slots of values too large to show keep them while their text stays as
// written; a changed text forgets it, so stars typed back later read as 0.
TEST_F(BufferTest, StarredInputsKeepTheirValuesWhileLeftAsShown)
{
    const double values[14] = { 123456789, 5, 0, 0, 10, -2e9, 1, 1e9, 0, 0, 0, 0, 0, 1e8 };
    std::copy(std::begin(values), std::end(values), V);
    UpdateBuffer(2);
    for (int i : { 0, 5, 7, 13 })
        EXPECT_EQ(slot(TMainDlgTransferBuffer.Edit[i]), "********") << i;
    StarredInputs starred;
    // Filled with junk so that NoteStarredInputs has to set the whole record itself and cannot
    // lean on zeroed memory.
    std::memset(&starred, 'x', sizeof starred);
    // Must run while V still holds the large values, because UpdateVariables replaces them with 0.
    NoteStarredInputs(starred);

    UpdateVariables(0);
    // Has to follow UpdateVariables, which would otherwise overwrite the restored values with the
    // 0 that stars read as.
    KeepStarredInputs(starred);
    const double kept[14] = { 123456789, 5, 0, 0, 10, -2e9, 1, 1e9, 0, 0, 0, 0, 0, 1e8 };
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(V[i], kept[i]) << i;

    put(TMainDlgTransferBuffer.Edit[0], "12");
    // One star fewer than was shown counts as a changed text. Slot 1 gets the full eight stars,
    // but it showed 05.00 when noted, so there is no value to bring back.
    put(TMainDlgTransferBuffer.Edit[5], "*******");
    put(TMainDlgTransferBuffer.Edit[1], "********");
    UpdateVariables(0);
    KeepStarredInputs(starred);
    EXPECT_EQ(V[0], 12);
    EXPECT_EQ(V[5], 0);
    EXPECT_EQ(V[1], 0);
    EXPECT_EQ(V[7], 1e9);

    // The previous KeepStarredInputs saw other texts in these slots and dropped their values, so
    // the stars now read as plain text.
    put(TMainDlgTransferBuffer.Edit[0], "********");
    put(TMainDlgTransferBuffer.Edit[5], "********");
    UpdateVariables(0);
    KeepStarredInputs(starred);
    EXPECT_EQ(V[0], 0);
    EXPECT_EQ(V[5], 0);
    EXPECT_EQ(V[13], 1e8);

    // Noting again forgets what the slots showed before.
    V[7] = 3;
    // Slot 7 now shows 3 and loses its note, while V[13] still holds 1e8, so slot 13 is written as
    // stars and noted again.
    UpdateBuffer(0);
    NoteStarredInputs(starred);
    put(TMainDlgTransferBuffer.Edit[7], "********");
    UpdateVariables(0);
    KeepStarredInputs(starred);
    EXPECT_EQ(V[7], 0);
    EXPECT_EQ(V[13], 1e8);
}

// The value is 0.DIGITS times ten to the power of decimal: 123.456 is 0.123456 times 10^3.
TEST(Ecvt, GivesTheDigitsAndThePointPosition)
{
    EXPECT_EQ(Ecvt(123.456, 8).digits, "12345600");
    EXPECT_EQ(Ecvt(123.456, 8).decimal, 3);
    EXPECT_EQ(Ecvt(0.5, 8).digits, "50000000");
    EXPECT_EQ(Ecvt(0.5, 8).decimal, 0);
    EXPECT_EQ(Ecvt(0.0, 5).digits, "00000");
    // Zero counts one digit before the point, unlike 0.5, which has none.
    EXPECT_EQ(Ecvt(0.0, 5).decimal, 1);
    EXPECT_EQ(Ecvt(9.99999999, 8).digits, "10000000");
    // Rounding to eight digits carries into a new leading digit, which moves the point from 1 to
    // 2.
    EXPECT_EQ(Ecvt(9.99999999, 8).decimal, 2);
    EXPECT_EQ(Ecvt(0.0012345, 3).digits, "123");
    EXPECT_EQ(Ecvt(0.0012345, 3).decimal, -2);
}

} // namespace
