/*
 * Checks Pay Calculation from typed worksheet texts through its prompts to the shown results and
 * the saved file. Most tests queue prompt answers in the seam, run the command on the active
 * document, then read back the prompts, edits and file text; one works the real dialogs instead.
 * The tests lean on the split between what a slot shows, which is cut to fit, and the full value
 * kept for each document. V and the transfer buffers are shared by the documents, so several tests
 * switch documents between steps to show that no value leaks across.
 */
#include <cstring>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "commands/mdiclient.h"
#include "core/documents/documenttable.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "platform/inputdialog.h"
#include "tests/commands/filetest.h"

namespace {

using PayCalculationTest = FileCommandTest;
using Strings = std::vector<std::string>;

// The texts go to edits 600 to 613 in order: among them 601 is overtime hours, 602 holiday hours,
// 604 the hourly wage, 606 the filing status, 612 the deduction and 613 the pay period.
const std::vector<const char *> workedExample = { "40", "5", "0", "0", "10", "0", "1",
                                                  "1",  "0", "0", "3", "1",  "0", "1" };
const Strings workedResults = { "14.92", "04.97", "38.05", "59.76", "400.00", "85.00",
                                "00.00", "00.00", "00.00", "12.45", "497.45", "379.73" };

Strings titles(const std::vector<PromptRequest> &prompts)
{
    Strings t;
    for (const PromptRequest &p : prompts)
        t.push_back(p.title);
    return t;
}

// The text a prompt starts with reveals the value stored for the active document, so the tests use
// it to see what an earlier calculation left behind.
Strings initialTexts(const std::vector<PromptRequest> &prompts)
{
    Strings t;
    for (const PromptRequest &p : prompts)
        t.push_back(p.initialText);
    return t;
}

} // namespace

TEST_F(PayCalculationTest, WorkedExampleShowsItsResultsAndSurvivesSaveAndReopen)
{
    client->CmPayFileNew();
    typeInputs(0, workedExample);
    // Answers are used up in the order the prompts appear. There are no holiday hours here, so the
    // second answer goes to the double time prompt.
    seam.promptAnswers = { "12.45", "2" };
    client->Command(300);

    EXPECT_EQ(titles(seam.prompts), (Strings { "Other Pay", "Double Time Hours" }));
    EXPECT_EQ(results(0), workedResults);
    EXPECT_EQ(inputs(0), (Strings(workedExample.begin(), workedExample.end())));

    seam.files = { path("r.PT7") };
    client->CmSaveAs();
    const std::string bytes = read("r.PT7");
    EXPECT_EQ(bytes.size(), 285u);
    // The file keeps six decimals where the worksheet shows two, and it stores the prompted values
    // too: 12.45 comes first here and the 2 double time hours are next to last.
    const std::string tail = "12.450000 497.450000 379.735575 448.410000 2.000000 0.000000 ";
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    // Closing the document first makes sure that the values checked below come from the file and
    // not from the open worksheet.
    closeDocument(0);
    ASSERT_EQ(documentCount(), 0);
    seam.files = { path("r.PT7") };
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(results(0), workedResults);
    // Reopened inputs are formatted from the stored numbers, so they differ from the typed texts:
    // 5 comes back as 05.00 and pay period 1 as 01.
    EXPECT_EQ(inputs(0),
              (Strings { "40.00", "05.00", "00.00", "00.00", "10.00", "00.00", "1", "1", "00.00",
                         "00.00", "03.00", "01.00", "00.00", "01" }));
}

TEST_F(PayCalculationTest, EachDocumentSavesAndPromptsFromItsOwnValues)
{
    client->CmPayFileNew();
    typeInputs(0, workedExample);
    client->CmCalcPay(); // both prompts cancelled
    client->CmPayFileNew();
    typeInputs(1, { "40", "0", "0", "0", "20", "0", "1", "11", "0", "0", "0", "0", "0", "1" });
    // One answer is enough: without overtime or holiday hours, Other Pay is the only prompt.
    seam.promptAnswers = { "5" };
    client->CmCalcPay();

    activate(0);
    seam.files = { path("a.PT7") };
    client->CmSaveAs();
    // V still holds the last calculation or save, so it is overwritten with a value no check
    // expects before the file is read into it.
    std::fill(std::begin(V), std::end(V), -1.0);
    ASSERT_EQ(File(0, path("a.PT7").c_str(), 1, seam), 1);
    // Document 1 was computed last with Other Pay 5. A 0 here shows that saving document 0 wrote
    // its own value. Its net pay is 475 - 14.25 - 4.75 - 36.3375 - 56.394 = 363.2685.
    EXPECT_EQ(V[23], 0.0);
    EXPECT_DOUBLE_EQ(V[25], 363.2685);

    // The seam adds to its record of prompts, so it must be emptied before index 0 can mean the
    // first prompt of the next run.
    seam.prompts.clear();
    client->CmCalcPay();
    ASSERT_FALSE(seam.prompts.empty());
    EXPECT_EQ(seam.prompts[0].initialText, "0.00");
    activate(1);
    seam.prompts.clear();
    client->CmCalcPay();
    ASSERT_FALSE(seam.prompts.empty());
    EXPECT_EQ(seam.prompts[0].initialText, "5.00");
}

TEST_F(PayCalculationTest, PromptsComeInOrderAndOnlyForHoursGiven)
{
    struct Case
    {
        const char *name;
        const char *overtime;
        const char *holiday;
        Strings titles;
    };
    // The prompts depend on the number read from the text, not on whether the slot is filled, so
    // "abc" and "0.0" both count as no hours.
    const Case cases[] = {
        { "no overtime, no holiday", "0", "0", { "Other Pay" } },
        { "holiday only", "0", "8", { "Other Pay", "Holiday Hours" } },
        { "overtime only", "2", "0", { "Other Pay", "Double Time Hours" } },
        { "holiday and overtime", "2", "8", { "Other Pay", "Holiday Hours", "Double Time Hours" } },
        { "a text that reads as 0 asks nothing", "abc", "0.0", { "Other Pay" } },
    };
    client->CmPayFileNew();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seam.prompts.clear();
        edit(0, 601)->setText(c.overtime);
        edit(0, 602)->setText(c.holiday);
        client->CmCalcPay();
        EXPECT_EQ(titles(seam.prompts), c.titles);
    }

    // With both kinds of hours given, all three prompts appear in one run and their wording,
    // starting text and length limit can be checked together. The runs above were cancelled, so
    // the stored values are still 0.
    edit(0, 601)->setText("2");
    edit(0, 602)->setText("8");
    seam.prompts.clear();
    client->CmCalcPay();
    ASSERT_EQ(seam.prompts.size(), 3u);
    const char *prompts[] = { "Other Pay:", "Number of holiday hours worked:",
                              "Number overtime hours counted as double time:" };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seam.prompts[i].prompt, prompts[i]);
        EXPECT_EQ(seam.prompts[i].initialText, "0.00");
        EXPECT_EQ(seam.prompts[i].maxChars, 6);
    }
}

TEST_F(PayCalculationTest, CancelEverywhereComputesWithTheEarlierValues)
{
    client->CmPayFileNew();
    typeInputs(0, { "40", "5", "8", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0", "1" });
    // In prompt order these are Other Pay 12.45, 3 holiday hours worked and 2 double time hours.
    seam.promptAnswers = { "12.45", "3", "2" };
    client->CmCalcPay();
    const Strings first = results(0);
    EXPECT_EQ(first[5], "85.00"); // overtime: 2 h at twice the wage, 3 h at 1.5 times
    EXPECT_EQ(first[6], "125.00"); // holiday: 3 h worked at 2.5 times, 5 h at the wage
    EXPECT_EQ(first[9], "12.45");

    seam.prompts.clear();
    client->CmCalcPay(); // every prompt cancelled
    EXPECT_EQ(initialTexts(seam.prompts), (Strings { "12.45", "3.00", "2.00" }));
    EXPECT_EQ(results(0), first);

    // A document never computed cancels back to zeros.
    client->CmPayFileNew();
    // The inputs equal those of the first document, so a different result can only come from the
    // prompted values. With 0 double time hours, all 5 overtime hours pay 1.5 x 10, which gives
    // 75.00.
    typeInputs(1, { "40", "5", "8", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0", "1" });
    client->CmCalcPay();
    EXPECT_EQ(results(1)[9], "00.00");
    EXPECT_EQ(results(1)[5], "75.00");
}

TEST_F(PayCalculationTest, TypedAnswerIsReadByTheNumberRule)
{
    struct Case
    {
        const char *typed;
        const char *otherPay;
    };
    // Reading stops at the first character that does not fit a number, text without a leading
    // number gives 0, and a minus sign is dropped. An answer replaces the stored value even when
    // it reads as 0: "abc" follows 12.00 and gives 00.00, where Cancel would have kept 12.00.
    const Case cases[] = {
        { "12abc", "12.00" },
        { "abc", "00.00" },
        { "-5", "05.00" },
        { "1234567", "123456.00" }, // the prompt's buffer holds six characters
    };
    client->CmPayFileNew();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        seam.promptAnswers = { c.typed };
        client->CmCalcPay();
        EXPECT_EQ(results(0)[9], c.otherPay);
    }
}

TEST_F(PayCalculationTest, InputsStayAsTypedExceptThePayPeriodsCut)
{
    client->CmPayFileNew();
    typeInputs(0, { "40", "5", "0", "0", "10", "0", "0", "1", "0", "0", "3", "1", "0", "5" });
    client->CmPayFileNew();
    // This worksheet differs from the first only in having 1 for filing status and pay period, so
    // equal results show which values the out-of-range ones were computed as.
    typeInputs(1, { "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0", "1" });
    client->CmCalcPay();
    activate(0);
    client->CmCalcPay();

    // Filing status 0 and pay period 5 are computed as 1 and 1, and still show 0 and 5.
    EXPECT_EQ(results(0), results(1));
    EXPECT_EQ(edit(0, 606)->text(), QStringLiteral("0"));
    EXPECT_EQ(edit(0, 613)->text(), QStringLiteral("5"));

    // The pay period text loses everything from its decimal point on. It is cut as text and not
    // reformatted, so "03.00" keeps its leading zero and "x", which has no point, stays.
    const char *periods[][2] = { { "2.5", "2" }, { "03.00", "03" }, { ".9", "" }, { "x", "x" } };
    for (const auto &p : periods) {
        SCOPED_TRACE(p[0]);
        edit(0, 613)->setText(p[0]);
        // Letters after the hours show the contrast: this slot is read as a number, but its text
        // is not touched.
        edit(0, 600)->setText("40abc");
        client->CmCalcPay();
        EXPECT_EQ(edit(0, 613)->text().toStdString(), p[1]);
        EXPECT_EQ(edit(0, 600)->text(), QStringLiteral("40abc"));
    }
}

TEST_F(PayCalculationTest, OnAW2DocumentDoesNothing)
{
    client->CmPayFileNew();
    client->CmW2FileNew();
    edit(1, 1020)->setText("Acme Tools");
    // Marker values are planted in the shared buffer and in V, since a command that wrongly ran on
    // the W-2 form would overwrite them. The form was created last, so it is the active document.
    std::memset(&TMainDlgTransferBuffer, 'z', sizeof TMainDlgTransferBuffer);
    V[23] = 7.0;

    client->Command(300);

    EXPECT_TRUE(seam.prompts.empty());
    EXPECT_EQ(V[23], 7.0);
    EXPECT_EQ(TMainDlgTransferBuffer.Edit[0][0], 'z');
    EXPECT_EQ(TW2TransferBuffer.Emp_Name[0], '\0'); // the form was not even taken
    EXPECT_EQ(edit(1, 1020)->text(), QStringLiteral("Acme Tools"));
}

// The real prompt dialog, through the real Open dialog.
TEST_F(RealDialogTest, PromptOffersTheStoredOtherPayAndTakesSixCharacters)
{
    // The 14 inputs come first and the remaining values start at 0. Index 23 is Other Pay and 27
    // the double time hours, which are the two values the prompts offer.
    double values[29] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };
    values[23] = 12.45;
    values[27] = 2;
    write("stored.PT7", PayFileBytes(values));

    // The dialogs block the call that opens them, so their steps must be queued before that call.
    // They are worked through in the order they were added.
    ModalDriver driver;
    driver.steps.push_back(TypeFileName("stored.PT7"));
    // With nullptr nothing is typed, and true presses OK, so the offered 12.45 is accepted as it
    // stands.
    driver.steps.push_back(AnswerPrompt(nullptr, true, [](QWidget *w) {
        auto *prompt = static_cast<TInputDialog *>(w);
        EXPECT_EQ(prompt->windowTitle(), QStringLiteral("Other Pay"));
        EXPECT_EQ(qobject_cast<QLabel *>(prompt->control(4091))->text(),
                  QStringLiteral("Other Pay:"));
        EXPECT_EQ(prompt->edit()->text(), QStringLiteral("12.45"));
        EXPECT_EQ(prompt->edit()->selectedText(), QStringLiteral("12.45"));
    }));
    // Here false presses Cancel, which keeps the stored 2 hours. The results below therefore equal
    // the worked example although nothing was typed.
    driver.steps.push_back(AnswerPrompt(nullptr, false, [](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Double Time Hours"));
        EXPECT_EQ(static_cast<TInputDialog *>(w)->edit()->text(), QStringLiteral("2.00"));
    }));
    // The Open dialog is given a bare file name, so the current directory has to be the one that
    // holds the file.
    QDir::setCurrent(dir.path());
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 1);
    client->CmCalcPay();
    EXPECT_EQ(results(0), workedResults);

    driver.steps.push_back(AnswerPrompt("1234567", true, [](QWidget *w) {
        // Typing replaces the selected text; the seventh character is refused.
        EXPECT_EQ(static_cast<TInputDialog *>(w)->edit()->text(), QStringLiteral("123456"));
    }));
    driver.steps.push_back(AnswerPrompt(nullptr, false));
    client->CmCalcPay();
    EXPECT_EQ(results(0)[9], "123456.00");
    // OwnPayValue counts from the first value kept per document, so an index into V has to be
    // shifted by FirstOwnPayValue.
    EXPECT_EQ(OwnPayValue(0, 23 - FirstOwnPayValue), 123456.0);

    // Six digits are offered as they are, and OK keeps them.
    driver.steps.push_back(AnswerPrompt(nullptr, true, [](QWidget *w) {
        EXPECT_EQ(static_cast<TInputDialog *>(w)->edit()->text(), QStringLiteral("123456"));
    }));
    driver.steps.push_back(AnswerPrompt(nullptr, false));
    client->CmCalcPay();
    EXPECT_EQ(results(0)[9], "123456.00");
    EXPECT_EQ(OwnPayValue(0, 23 - FirstOwnPayValue), 123456.0);
    // No dialog appeared without a step, and no step was left without its dialog, so the number of
    // prompts was exact.
    EXPECT_EQ(driver.unexpected, 0);
    EXPECT_TRUE(driver.steps.empty());
}

// Other Pay of six digits fits the prompt: the next Pay Calculation offers it as typed, and
// OK keeps it. A value the prompt cannot show is offered as stars, which OK keeps too;
// stars typed over another text read as 0.
TEST_F(PayCalculationTest, PromptOffersSixDigitsAndKeepsStarsLeftAsShown)
{
    client->CmPayFileNew();
    typeInputs(0, workedExample);
    seam.promptAnswers = { "123456", std::nullopt };
    client->CmCalcPay();
    EXPECT_EQ(results(0)[9], "123456.00");

    seam.prompts.clear();
    seam.promptAnswers = { "123456", std::nullopt };
    client->CmCalcPay();
    // 123456.00 would need nine characters and the prompt holds six, so the decimals are left out.
    // Smaller values keep them, as 0.00 does.
    EXPECT_EQ(initialTexts(seam.prompts), (Strings { "123456", "0.00" }));
    EXPECT_EQ(results(0)[9], "123456.00");
    EXPECT_EQ(OwnPayValue(0, 23 - FirstOwnPayValue), 123456.0);

    double values[29] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };
    // Seven digits cannot fit in six characters, so this value is offered as stars. 123456.7 does
    // fit once it is rounded to 123457.
    values[23] = 5000000;
    values[27] = 123456.7;
    write("big.PT7", PayFileBytes(values));
    seam.files = { path("big.PT7") };
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 2);
    seam.prompts.clear();
    seam.promptAnswers = { "******", "123457" };
    client->CmCalcPay();
    EXPECT_EQ(initialTexts(seam.prompts), (Strings { "******", "123457" }));
    EXPECT_EQ(results(1)[9], "5000000.0");
    EXPECT_EQ(OwnPayValue(1, 23 - FirstOwnPayValue), 5000000.0);
    // Only stars stand for the stored value. The rounded 123457 is read as typed, so accepting it
    // replaces 123456.7.
    EXPECT_EQ(OwnPayValue(1, 27 - FirstOwnPayValue), 123457.0);

    closeDocument(1);

    // Any other text reads by the number rule, stars of another count included.
    const char *typed[] = { "*****", "***", "*****1", "" };
    for (const char *t : typed) {
        SCOPED_TRACE(t);
        // The file is opened again on each pass, because the calculation replaces the stored
        // 5000000 and the next text needs the stars offered afresh.
        seam.files = { path("big.PT7") };
        client->CmFileOpen();
        ASSERT_EQ(documentCount(), 2);
        seam.promptAnswers = { t, std::nullopt };
        client->CmCalcPay();
        EXPECT_EQ(results(1)[9], "00.00");
        // 0 is offered as "0.00": stars typed there read as 0.
        seam.prompts.clear();
        seam.promptAnswers = { "******", std::nullopt };
        client->CmCalcPay();
        EXPECT_EQ(seam.prompts.at(0).initialText, "0.00");
        EXPECT_EQ(results(1)[9], "00.00");
        closeDocument(1);
    }
}

namespace {

// The worked example with a taxable deduction of 123,456,789, which the worksheet shows as
// stars: computed with both prompts cancelled, net pay is 363.2685 - 123,456,789.
std::string bigDeductionFile()
{
    double values[29] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 123456789, 1 };
    return PayFileBytes(values);
}

// The deduction lowers net pay alone: the taxes and the gross of 475 are the same as without it.
constexpr const char *bigDeductionComputed =
        "tolvane  40.000000 5.000000 0.000000 0.000000 10.000000 0.000000 1.000000 1.000000 "
        "0.000000 0.000000 3.000000 1.000000 123456789.000000 1.000000 14.250000 4.750000 "
        "36.337500 56.394000 400.000000 75.000000 0.000000 0.000000 0.000000 0.000000 "
        "475.000000 -123456425.731500 425.960000 0.000000 0.000000 ";

const Strings bigDeductionInputs = {
    "40.00", "05.00", "00.00", "00.00", "10.00", "00.00",    "1",
    "1",     "00.00", "00.00", "03.00", "01.00", "********", "01"
};

} // namespace

// Stars the worksheet shows for a value too large for its slot stand for that value while
// they stay as shown: Pay Calculation computes with it and Save writes it.
TEST_F(PayCalculationTest, StarredInputLeftAsShownKeepsItsValue)
{
    write("big.PT7", bigDeductionFile());
    seam.files = { path("big.PT7") };
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 1);
    EXPECT_EQ(inputs(0), bigDeductionInputs);

    client->CmCalcPay();
    EXPECT_EQ(results(0),
              (Strings { "14.25", "04.75", "36.33", "56.39", "400.00", "75.00", "00.00", "00.00",
                         "00.00", "00.00", "475.00", "********" }));
    EXPECT_EQ(inputs(0), bigDeductionInputs);

    client->CmSave();
    // No message was shown, so the save went straight to the file that was opened.
    EXPECT_EQ(seam.shown, Strings {});
    EXPECT_EQ(read("big.PT7"), bigDeductionComputed);

    // Saved again without a computation, and under another name: the value stays.
    client->CmSave();
    EXPECT_EQ(read("big.PT7"), bigDeductionComputed);
    seam.files = { path("copy.PT7") };
    client->CmSaveAs();
    EXPECT_EQ(read("copy.PT7"), bigDeductionComputed);
}

// Stars the user typed, or stars put back after the slot held another text, read as 0.
TEST_F(PayCalculationTest, TypedStarsReadAsZero)
{
    write("big.PT7", bigDeductionFile());
    seam.files = { path("big.PT7") };
    client->CmFileOpen();
    ASSERT_EQ(documentCount(), 1);

    // Stars typed into a slot that showed a number: the hourly wage reads as 0.
    edit(0, 604)->setText("********");
    client->CmCalcPay();
    EXPECT_EQ(results(0)[4], "00.00");
    seam.files = { path("a.PT7") };
    client->CmSaveAs();
    const std::string noWage = "tolvane  40.000000 5.000000 0.000000 0.000000 0.000000 "
                               "0.000000 1.000000 1.000000 0.000000 ";
    EXPECT_EQ(read("a.PT7").substr(0, noWage.size()), noWage);
    // The deduction's own stars were left alone, so its value is still written although the wage's
    // typed stars became 0.
    EXPECT_NE(read("a.PT7").find(" 123456789.000000 "), std::string::npos);
    // The wage goes back to 10 so that the net pay figures below differ only by the deduction.
    edit(0, 604)->setText("10");

    // The starred slot changed, computed, and given its stars back.
    edit(0, 612)->setText("12");
    // Computing with 12 in the slot gives 363.2685 - 12 = 351.2685. From then on the stars no
    // longer match what the slot showed, so putting them back gives a deduction of 0.
    client->CmCalcPay();
    EXPECT_EQ(results(0)[11], "351.26");
    edit(0, 612)->setText("********");
    client->CmCalcPay();
    EXPECT_EQ(results(0)[11], "363.26");
    // Save As made a.PT7 the document's file, so this plain Save writes there and big.PT7 is not
    // changed.
    client->CmSave();
    const std::string saved = read("a.PT7");
    const std::string noDeduction =
            "tolvane  40.000000 5.000000 0.000000 0.000000 10.000000 0.000000 1.000000 "
            "1.000000 0.000000 0.000000 3.000000 1.000000 0.000000 1.000000 ";
    EXPECT_EQ(saved.substr(0, noDeduction.size()), noDeduction);
    EXPECT_NE(saved.find(" 363.268500 "), std::string::npos);

    // A new worksheet with stars typed.
    client->CmPayFileNew();
    typeInputs(1,
               { "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "********", "1" });
    client->CmCalcPay();
    EXPECT_EQ(results(1)[11], "363.26");
}

// Each worksheet keeps the values of its own stars: a second document, and a new one in the
// entry of a closed one, never take another's.
TEST_F(PayCalculationTest, EachWorksheetKeepsItsOwnStarredValues)
{
    write("big.PT7", bigDeductionFile());
    double other[29] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 987654321, 1 };
    write("other.PT7", PayFileBytes(other));
    seam.files = { path("big.PT7"), path("other.PT7") };
    client->CmFileOpen();
    client->CmFileOpen();
    client->CmPayFileNew();
    ASSERT_EQ(documentCount(), 3);
    typeInputs(2,
               { "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "********", "1" });
    EXPECT_EQ(inputs(1)[12], "********");

    // The order is the reverse of opening, so each worksheet is computed right after another one
    // has used the shared buffers.
    for (int entry : { 2, 1, 0 }) {
        activate(entry);
        client->CmCalcPay();
    }
    EXPECT_EQ(results(2)[11], "363.26");
    activate(0);
    client->CmSave();
    EXPECT_EQ(read("big.PT7"), bigDeductionComputed);
    activate(1);
    client->CmSave();
    EXPECT_NE(read("other.PT7").find(" 987654321.000000 1.000000 "), std::string::npos);
    // Net pay is 363.2685 - 987654321 = -987653957.7315, which shows that the calculation used
    // this document's own deduction.
    EXPECT_NE(read("other.PT7").find(" -987653957.731500 "), std::string::npos);
    activate(2);
    seam.files = { path("new.PT7") };
    client->CmSaveAs();
    // The run of values is local tax 1 %, deduction 0, pay period 1 and the state tax of 14.25, so
    // the typed stars were saved as 0.
    EXPECT_NE(read("new.PT7").find(" 1.000000 0.000000 1.000000 14.250000 "), std::string::npos);

    // The new worksheet in the closed document's entry starts with no stars of its own.
    closeDocument(0);
    client->CmPayFileNew();
    // The new worksheet has to land in entry 0, where the closed document had its starred
    // deduction; in another entry the check would show nothing.
    ASSERT_EQ(WP[0].WindowType, 1);
    ASSERT_EQ(documentCount(), 3);
    typeInputs(0,
               { "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "********", "1" });
    client->CmCalcPay();
    EXPECT_EQ(results(0)[11], "363.26");
}
