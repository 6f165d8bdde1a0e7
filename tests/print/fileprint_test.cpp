/*
 * Checks printing from the desktop client by producing real PDF files and reading them back with
 * the poppler tools pdftotext, pdfinfo and pdftoppm. The PrintTest cases queue scripts on a seam,
 * which answer the dialogs, and then send the client a command, so each script has to be queued
 * before the command that uses it. What the seam recorded (dialogs, stops, questions) is then
 * compared along with the page. The RealPrintDialog cases run the actual modal dialogs, driven
 * from zero-delay timers that are armed before the dialog blocks in exec.
 */
#include "print/printjob.h"

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "commands/mdiclient.h"
#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/documents/documenttable.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "dialogs/comment.h"
#include "dialogs/maindlg.h"
#include "platform/desktopseam.h"
#include "platform/multilineedit.h"
#include "platform/tdialog.h"
#include "tests/platform/desktoptest.h"

namespace {

// Compared with both the stop recorded by the scripted seam and the text of the real message box,
// so the two paths must agree on the wording.
constexpr const char *NotPrinted = "'Tolvane' not printed. Error encountered during print.";

// The worked example's 14 inputs, in worksheet order.
const char *const workedExample[14] = { "40", "5", "0", "0", "10", "0", "1",
                                        "1",  "0", "0", "3", "1",  "0", "1" };

struct Run
{
    // A crashed process is reported as -1, which no test takes for success.
    int status = -1;
    QByteArray out;
};

// Runs a program to its end, waiting at most 60 seconds, and keeps its standard output. An empty
// cwd leaves the child in the test's own current directory.
Run run(const QString &program, const QStringList &args, const QString &cwd = {})
{
    QProcess p;
    if (!cwd.isEmpty())
        p.setWorkingDirectory(cwd);
    p.start(program, args);
    p.waitForFinished(60000);
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
             p.readAllStandardOutput() };
}

// The PDF's text lines as pdftotext reads them in drawing order, blanks at the ends cut.
QStringList pdfLines(const QString &pdf)
{
    // Trimmed lines let the tests look for a whole line with contains(). The -raw order matters
    // too: the comment tests take last() as the last text drawn on the page.
    QStringList lines;
    for (const QString &line : QString::fromUtf8(run("pdftotext", { "-raw", pdf, "-" }).out)
                                       .split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty() && line != u"\f")
            lines << line.trimmed();
    }
    return lines;
}

// Every word with its box on the page.
QStringList pdfWords(const QString &pdf)
{
    // Keeps the page and word elements and drops the rest of the markup. Each word element carries
    // its corner coordinates, so comparing two of these lists compares the positions as well as
    // the text.
    QStringList words;
    for (const QString &line :
         QString::fromUtf8(run("pdftotext", { "-bbox", pdf, "-" }).out).split(u'\n'))
        if (line.contains(u"<word") || line.contains(u"<page"))
            words << line.trimmed();
    return words;
}

// Returns the value after "field:", or an empty string when no line has that field. For "Pages"
// the text is cut after 5 + 1 characters and trimmed, leaving "1". The colon is part of the match,
// so a field can't match a longer name that merely begins with it.
QString pdfInfo(const QString &pdf, const char *field)
{
    for (const QString &line : QString::fromUtf8(run("pdfinfo", { pdf }).out).split(u'\n'))
        if (line.startsWith(QLatin1String(field) + u':'))
            return line.mid(static_cast<int>(std::strlen(field)) + 1).trimmed();
    return {};
}

// The page as a grey picture at 50 dots an inch.
QByteArray pdfPixels(const QString &pdf)
{
    // Without an output name pdftoppm writes the picture to standard output, so two pages can be
    // compared byte by byte.
    return run("pdftoppm", { "-r", "50", "-gray", pdf }).out;
}

// Types text as key presses, one character each.
void typeText(QWidget *widget, const QString &text)
{
    // The character travels as the event's text, since the key code is unknown; this spares a
    // mapping from characters to keys. sendEvent delivers at once, so the text has been handled
    // when the loop ends.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Year 1996, month 9, day 5 gives 1996-09-05, zero-padded, the form handed to the command line's
// --date.
std::string isoDate(const ReportDate &d)
{
    return QDate(d.year, d.month, d.day).toString(Qt::ISODate).toStdString();
}

// Runs work on the modal dialog of type T once it shows with the keyboard focus in it; one
// that never does fails the test, and the modal dialog then showing is closed.
template <typename T> void whenShown(std::function<void(T *)> work, int turns = 1000)
{
    // Must be called before the dialog's exec(), which blocks the caller: the zero timer then
    // fires inside the dialog's own event loop. Each miss arms a new timer with one turn less, so
    // the default of 1000 allows 1001 looks before the test fails.
    QTimer::singleShot(0, [work, turns] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        QWidget *focused = QApplication::focusWidget();
        // Being visible isn't enough, because the callers send keys to
        // QApplication::focusWidget(). Without the focus check the keys could go to a null widget
        // or to another window.
        if (w && w->isVisible() && focused && focused->window() == w) {
            work(w);
        } else if (turns > 0) {
            whenShown<T>(work, turns - 1);
        } else {
            ADD_FAILURE() << "the dialog looked for never showed";
            // Rejecting the dialog that is showing lets its exec() return; otherwise the test
            // would hang there after the failure was recorded.
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        }
    });
}

// Fixture for the scripted cases. It adds to DesktopTest a temporary directory for the output, the
// scripts for the print and comment dialogs, and helpers that fill, calculate and print a
// document.
class PrintTest : public DesktopTest
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The print dialog's OK with PDF output to file, on the page a machine without printers
    // starts with: whatever printer the machine has, these pages match the command line's.
    std::function<bool(QPrinter &)> printTo(const QString &file)
    {
        // The file name is captured by value because the script runs later, when the print command
        // reaches its dialog and the argument of printTo may be gone.
        return [file](QPrinter &p) {
            toLetterPdf(p, file);
            return true;
        };
    }
    static void toLetterPdf(QPrinter &p, const QString &file)
    {
        // The format is set outright because QPrinter turns to PDF by itself on account of a .pdf
        // ending, and one of the failure cases names a folder without one.
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(file);
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    }
    // The print dialog's OK on the printer as it stands.
    static bool printAsSet(QPrinter &) { return true; }

    // The comment dialog run for real: what it opens with is kept in opened, keys are typed
    // into its edit, then Enter (OK) or Escape (Cancel) is pressed.
    std::function<int(QDialog &)> comment(const QString &keys, bool ok, bool clear = false)
    {
        // The script arms whenShown first and then blocks in d.exec(), whose result it hands back
        // as the dialog's answer. The inner lambda copies keys, ok and clear, so it doesn't depend
        // on the arguments of comment().
        return [this, keys, ok, clear](QDialog &d) {
            EXPECT_NE(dynamic_cast<TTLVComDialog *>(&d), nullptr);
            whenShown<TTLVComDialog>([this, keys, ok, clear](TTLVComDialog *dialog) {
                QWidget *focused = QApplication::focusWidget();
                EXPECT_EQ(focused, dialog->edit());
                // Read before any key is sent, so it is the text the dialog opened with and not
                // what this script typed.
                opened << dialog->edit()->text();
                if (clear) {
                    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClick(focused, Qt::Key_Delete);
                }
                typeText(focused, keys);
                QTest::keyClick(focused, ok ? Qt::Key_Return : Qt::Key_Escape);
            });
            return d.exec();
        };
    }

    // A new worksheet with the worked example's inputs typed in.
    int newWorkedExample()
    {
        // Control ids follow the order of the inputs from 600 up: the fifth input, "10", goes to
        // 604, which prints as the hourly rate. The returned entry is the document's index, used
        // with window(), dialog() and WP. Nothing is calculated yet.
        client->CmPayFileNew();
        const int entry = client->WhoHasFocus();
        for (int i = 0; i < 14; ++i)
            edit(entry, 600 + i)->setText(QString::fromLatin1(workedExample[i]));
        return entry;
    }

    // What Pay Calculation does on the document of entry when each prompt is cancelled.
    void calculate(int entry)
    {
        // The order is the path of the data: the dialog's texts are fetched and this entry's
        // values loaded before Calc, and the results are written back to the dialog and stored for
        // the entry after it. Loading and storing by entry matter once two worksheets are open,
        // since the calculation works on shared globals.
        client->setActiveSubWindow(window(entry));
        dialog(entry)->TransferData(TDialog::TransferDirection::Get);
        LoadPayValues(entry);
        UpdateVariables(0);
        Calc();
        UpdateBuffer(1);
        dialog(entry)->TransferData(TDialog::TransferDirection::Set);
        StorePayValues(entry);
        qobject_cast<TMainDlg *>(dialog(entry))->MarkResultsCurrent();
    }

    // Prints the active document through command 140. The scripts are queued first because the
    // command runs its dialogs before it returns. Without a commentScript nothing is added to the
    // modal queue, as for a W-2, where no modal run is expected.
    void print(const QString &file, std::function<int(QDialog &)> commentScript = {})
    {
        seam.printerScripts.push_back(printTo(file));
        if (commentScript)
            seam.modalScripts.push_back(std::move(commentScript));
        client->Command(140);
    }

    QTemporaryDir dir;
    // One entry for each comment dialog that a script ran, in the order they opened.
    QStringList opened;
};

} // namespace

TEST_F(PrintTest, TheWorkedExampleOnTheDesktopIsTheCommandLinesPage)
{
    calculate(newWorkedExample());
    // The same day is given to the command line below, so a difference in the date can't make the
    // two pages differ.
    const std::string today = isoDate(TodaysDate());
    print(path("desktop.pdf"), comment(QStringLiteral("Paid in full"), true));

    ASSERT_TRUE(seam.stops.empty());
    ASSERT_EQ(seam.printDialogs.size(), 1u);
    EXPECT_EQ(seam.printDialogs[0], client->printer());
    EXPECT_EQ(client->printer()->docName(), QStringLiteral("Tolvane"));
    EXPECT_EQ(pdfInfo(path("desktop.pdf"), "Pages"), QStringLiteral("1"));
    EXPECT_EQ(pdfInfo(path("desktop.pdf"), "Page size"), QStringLiteral("612 x 792 pts (letter)"));
    EXPECT_EQ(pdfInfo(path("desktop.pdf"), "Title"), QStringLiteral("Tolvane"));
    const QStringList lines = pdfLines(path("desktop.pdf"));
    for (const char *line :
         { "1. Straight Hours - 40.00", "10. State/Local Tax Percentage - 3.00 / 1.00",
           "16. Income Tax - 56.39", "24. Net Pay - 363.26", "Comment:", "Paid in full" })
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;

    // Both commands run in the temporary directory, so the relative names w.PT7 and cli.pdf land
    // beside desktop.pdf. The first must succeed, since the second reads the file it writes.
    QStringList calc = { "calc", "--write", "w.PT7" };
    for (const char *input : workedExample)
        calc << QString::fromLatin1(input);
    ASSERT_EQ(run(TOLVANE_CLI, calc, dir.path()).status, 0);
    ASSERT_EQ(run(TOLVANE_CLI,
                  { "print", "w.PT7", "--comment", "Paid in full", "--date",
                    QString::fromStdString(today), "--pdf", "cli.pdf" },
                  dir.path())
                      .status,
              0);
    EXPECT_EQ(pdfWords(path("desktop.pdf")), pdfWords(path("cli.pdf")));
    // Two failed extractions would both be empty and compare equal, so the list must also hold
    // something.
    EXPECT_FALSE(pdfWords(path("cli.pdf")).isEmpty());
    // The picture also covers what has no words, such as ruled lines and boxes.
    EXPECT_EQ(pdfPixels(path("desktop.pdf")), pdfPixels(path("cli.pdf")));
}

TEST_F(PrintTest, PrintConvertsTheEntryTextsChangedAfterTheLastCalculationAndComputesNothing)
{
    const int entry = newWorkedExample();
    calculate(entry);
    // Computing again would give 38.5 x 12.25 = 471.63 as straight pay, so the 400.00 expected
    // below, from 40 x 10, shows that the old results were kept.
    edit(entry, 600)->setText(QStringLiteral("38.5"));
    edit(entry, 604)->setText(QStringLiteral("12.25"));
    // Asked whether to compute the results again, the user goes on without.
    seam.answers = { Answer::No };
    print(path("changed.pdf"));
    EXPECT_EQ(seam.shown, std::vector<std::string> { StaleResultsQuestion });

    const QStringList lines = pdfLines(path("changed.pdf"));
    EXPECT_TRUE(lines.contains(QStringLiteral("1. Straight Hours - 38.50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("5. Hourly Rate - 12.25")));
    // The results are the last calculation's, on the page and on the worksheet.
    EXPECT_TRUE(lines.contains(QStringLiteral("17. Straight Pay - 400.00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("24. Net Pay - 363.26")));
    EXPECT_EQ(qobject_cast<QLabel *>(dialog(entry)->control(661))->text(),
              QStringLiteral("363.26"));
    // The page shows 38.50, but the edit keeps the text as typed: printing formats for the page
    // without writing back to the worksheet.
    EXPECT_EQ(edit(entry, 600)->text(), QStringLiteral("38.5"));
}

TEST_F(PrintTest, AW2DocumentPrintsTheFormsCurrentFieldsWithoutAComment)
{
    client->CmW2FileNew();
    edit(0, 1000)->setText(QStringLiteral("C-17"));
    edit(0, 1080)->setText(QStringLiteral("Mara"));
    edit(0, 2000)->setText(QStringLiteral("Ostrander"));
    edit(0, 2050)->setText(QStringLiteral("1234.50"));
    // A comment is planted in the shared buffer so that the check below can tell whether a W-2
    // page picks it up.
    std::strcpy(TCommentTransferBuffer.Edit, "not on a W-2");
    print(path("w2.pdf"));

    EXPECT_TRUE(seam.modalRuns.empty());
    EXPECT_TRUE(seam.stops.empty());
    EXPECT_EQ(pdfInfo(path("w2.pdf"), "Pages"), QStringLiteral("1"));
    EXPECT_EQ(pdfInfo(path("w2.pdf"), "Page size"), QStringLiteral("612 x 792 pts (letter)"));
    const QString text = pdfLines(path("w2.pdf")).join(u'\n');
    for (const char *field : { "C-17", "Mara", "Ostrander", "1234.50" })
        EXPECT_EQ(text.count(QString::fromLatin1(field)), 4) << field; // four copies
    EXPECT_FALSE(text.contains(QStringLiteral("not on a W-2")));
    // Printing has to fetch the form's current text into the transfer buffer, as nothing else in
    // this test does so.
    EXPECT_EQ(std::strcmp(TW2TransferBuffer.Fed_Wage, "1234.50"), 0);
}

TEST_F(PrintTest, TheCommentDialogOpensEmptyThenWithTheLastAcceptedCommentAlsoAfterACancel)
{
    client->CmPayFileNew();
    print(path("1.pdf"), comment(QStringLiteral("First note"), true));
    print(path("2.pdf"), comment(QStringLiteral(" and more"), false));
    print(path("3.pdf"), comment(QString(), true, true));
    print(path("4.pdf"), comment(QStringLiteral("Last"), true));

    // The first dialog opens empty and "First note" is accepted. The second opens with it, and its
    // addition is cancelled, so the third opens with it again. That one is emptied and accepted,
    // which is why the fourth opens empty.
    EXPECT_EQ(opened, (QStringList { "", "First note", "First note", "" }));
    EXPECT_EQ(seam.modalRuns.size(), 4u);
    EXPECT_TRUE(pdfLines(path("1.pdf")).contains(QStringLiteral("First note")));
    // Cancel in the comment dialog still prints, with the last accepted comment.
    EXPECT_TRUE(pdfLines(path("2.pdf")).contains(QStringLiteral("First note")));
    EXPECT_FALSE(pdfLines(path("2.pdf")).join(u' ').contains(QStringLiteral("more")));
    // OK on an emptied edit leaves the comment box empty.
    EXPECT_EQ(pdfLines(path("3.pdf")).last(), QStringLiteral("Comment:"));
    EXPECT_EQ(TCommentTransferBuffer.Edit[0], 'L');
    EXPECT_TRUE(seam.stops.empty());
}

TEST_F(PrintTest, CancelInTheFirstCommentDialogPrintsAnEmptyCommentBox)
{
    client->CmPayFileNew();
    print(path("c.pdf"), comment(QStringLiteral("never kept"), false));
    // One empty string, not an empty list: the dialog did open, and with nothing in it.
    EXPECT_EQ(opened, QStringList { QString() });
    EXPECT_EQ(pdfLines(path("c.pdf")).last(), QStringLiteral("Comment:"));
    EXPECT_EQ(TCommentTransferBuffer.Edit[0], '\0');
}

TEST_F(PrintTest, CancelInThePrintDialogPrintsNothingAndReportsNothing)
{
    for (int kind : { 1, 2 }) {
        SCOPED_TRACE(kind);
        kind == 1 ? client->CmPayFileNew() : client->CmW2FileNew();
        // Names a file before the dialog opens, so that a page printed despite the cancel would
        // turn up where the next check looks.
        client->printer()->setOutputFileName(path("never.pdf"));
        seam.printerScripts.push_back([](QPrinter &) { return false; });
        client->Command(140);
        EXPECT_FALSE(QFile::exists(path("never.pdf")));
        EXPECT_TRUE(seam.modalRuns.empty());
        EXPECT_TRUE(seam.stops.empty());
        EXPECT_TRUE(seam.shown.empty());
    }
    EXPECT_EQ(seam.printDialogs.size(), 2u);
}

TEST_F(PrintTest, APrintThatFailsShowsThePrintErrorBox)
{
    // An ordinary file and a folder are set up so that the cases fail for three different reasons:
    // a missing parent, a parent that is a file, and a target that is itself a folder.
    QFile plain(path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct FailCase
    {
        const char *name;
        QString file;
        const char *reason;
    };
    const FailCase cases[] = {
        { "a directory that does not exist", path("missing/report.pdf"),
          "its folder does not exist (No such file or directory)" },
        { "a file where a directory should be", path("plain/report.pdf"),
          "its folder does not exist (Not a directory)" },
        { "a directory as the file", path("folder"), "it is a folder (Is a directory)" },
    };
    client->CmPayFileNew();
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one seam, so its records are emptied to make the exact comparisons below
        // cover this case alone.
        seam.stops.clear();
        seam.stopDetails.clear();
        seam.modalRuns.clear();
        print(c.file, comment(QStringLiteral("x"), true));
        EXPECT_EQ(seam.modalRuns.size(), 1u); // asked before the page failed
        EXPECT_EQ(seam.stops,
                  (std::vector<std::pair<std::string, std::string>> {
                          { "Print Error", NotPrinted } }));
        EXPECT_EQ(seam.stopDetails,
                  std::vector<std::string> { c.file.toStdString() + ": " + c.reason });
    }
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

TEST_F(PrintTest, APdfThatMeetsAFullDiskFailsAndLeavesTheOlderFileWhole)
{
    client->CmPayFileNew();
    print(path("report.pdf"));
    QFile f(path("report.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // The older file must be larger than the 4000-byte limit set below, or the same page could fit
    // and the failure would not come about.
    ASSERT_GT(before.size(), 4000);

    // The page again, where no file may grow past 4000 bytes, as on a disk that is full.
    const Page page = TTLVPrintout(1).PrintPage({ 1996, 9, 5 });
    // The limit is set in a child process, so the test process can still write files of any size
    // afterwards. The child has its own copy of the printer, which still names report.pdf from the
    // first print.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
        // fails with an error instead, which the print code can then report.
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit
        {
            4000, 4000
        };
        setrlimit(RLIMIT_FSIZE, &limit);
        // _exit leaves without running destructors or exit handlers, so the child doesn't remove
        // the temporary directory that the parent still checks.
        _exit(PrintOnePage(*client->printer(), page) ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Hidden files are listed too, so a partly written temporary file left behind would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "report.pdf" });
}

TEST_F(PrintTest, PrinterSetupsChoiceHoldsForEveryLaterPrintOfBothKinds)
{
    const QString chosen = path("chosen.pdf");
    seam.printerScripts.push_back([&](QPrinter &p) {
        toLetterPdf(p, chosen);
        p.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    client->Command(145);
    EXPECT_FALSE(QFile::exists(chosen)); // setup prints nothing

    client->CmPayFileNew();
    client->CmW2FileNew();
    // Returns to the first document after the second, so that a print of one kind that disturbed
    // the settings would show in the next print of the other.
    for (QMdiSubWindow *w : { window(0), window(1), window(0) }) {
        SCOPED_TRACE(WP[w == window(0) ? 0 : 1].WindowType);
        client->setActiveSubWindow(w);
        // With the earlier file gone, the checks below can't pass on a page left from the previous
        // round.
        QFile::remove(chosen);
        seam.printerScripts.push_back(printAsSet);
        client->Command(140);
        // Letter is 8.5 x 11 inches, or 612 x 792 points at 72 to the inch; landscape swaps the
        // two.
        EXPECT_EQ(pdfInfo(chosen, "Page size"), QStringLiteral("792 x 612 pts (letter)"));
        EXPECT_EQ(pdfInfo(chosen, "Pages"), QStringLiteral("1"));
    }
    EXPECT_EQ(seam.printDialogs, (std::vector<QPrinter *>(3, client->printer())));
    EXPECT_EQ(seam.printerSetups, std::vector<QPrinter *> { client->printer() });
    EXPECT_TRUE(seam.stops.empty());
}

TEST_F(PrintTest, PrintingADocumentAfterComputingAnotherShowsItsOwnResults)
{
    const int a = newWorkedExample();
    calculate(a);
    const int b = newWorkedExample();
    edit(b, 604)->setText(QStringLiteral("20"));
    calculate(b);
    // The globals now hold the second worksheet's results. Unless they differ from what is stored
    // for the first, printing the wrong document's values would go unnoticed.
    ASSERT_NE(V[25], OwnPayValue(a, 25 - FirstOwnPayValue));

    client->setActiveSubWindow(window(a));
    print(path("a.pdf"));
    client->setActiveSubWindow(window(b));
    print(path("b.pdf"));

    EXPECT_TRUE(pdfLines(path("a.pdf")).contains(QStringLiteral("24. Net Pay - 363.26")));
    EXPECT_TRUE(pdfLines(path("a.pdf")).contains(QStringLiteral("5. Hourly Rate - 10.00")));
    const QStringList bLines = pdfLines(path("b.pdf"));
    EXPECT_TRUE(bLines.contains(QStringLiteral("5. Hourly Rate - 20.00")));
    EXPECT_TRUE(bLines.contains(QStringLiteral("17. Straight Pay - 800.00")));
    EXPECT_FALSE(bLines.contains(QStringLiteral("24. Net Pay - 363.26")));
}

// An opened file's value too large for its worksheet slot prints as itself, not as 0: the
// stars it shows were not touched.
TEST_F(PrintTest, StarsLeftAsShownPrintTheValueTheyStandFor)
{
    // The 14 inputs come first, with 123456789 in place of the 40 hours; the remaining 15 values
    // are zero.
    double values[29] = { 123456789, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };
    QFile file(path("big.PT7"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(PayFileBytes(values)));
    file.close();
    seam.files = { path("big.PT7").toStdString() };
    client->CmFileOpen();
    const int entry = client->WhoHasFocus();
    ASSERT_EQ(WP[entry].WindowType, 1);
    EXPECT_EQ(edit(entry, 600)->text(), QStringLiteral("********"));

    print(path("big.pdf"));
    const QStringList lines = pdfLines(path("big.pdf"));
    EXPECT_TRUE(lines.contains(QStringLiteral("1. Straight Hours - ********")))
            << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("5. Hourly Rate - 10.00")));

    // Seven stars instead of the eight shown count as a changed entry, so the text itself is
    // converted, and as it is no number it prints as 0.00.
    edit(entry, 600)->setText(QStringLiteral("*******"));
    seam.answers = { Answer::No }; // the results stay those of the file
    print(path("typed.pdf"));
    EXPECT_TRUE(pdfLines(path("typed.pdf")).contains(QStringLiteral("1. Straight Hours - 0.00")));
}

// The real dialogs: Qt's print dialog, the comment dialog and the stop box.

TEST(RealPrintDialog, OffersPrintToFileWithoutAPageRangeAndNamesTheFile)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // The default name tolvane.pdf is expected in the current directory, so the test moves into
    // the temporary one. The old directory is restored at the end, before the temporary one is
    // removed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    DesktopSeam seam;
    std::unique_ptr<QPrinter> printer = NewPrinter();
    EXPECT_EQ(printer->resolution(), 1200);
    // The program starts on the machine's default printer, or without one on a US Letter
    // PDF with 0.25-inch margins.
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (system.isNull()) {
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(printer->pageLayout().margins(QPageLayout::Inch),
                  QMarginsF(0.25, 0.25, 0.25, 0.25));
    } else {
        EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
        EXPECT_EQ(printer->printerName(), system.printerName());
    }

    struct Seen
    {
        // Both flags start as the opposite of what is expected, so the checks fail if the lambda
        // doesn't run.
        bool pageRange = true, toFile = false;
        QString file;
    } seen;
    whenShown<QPrintDialog>([&](QPrintDialog *d) {
        seen.pageRange = d->testOption(QAbstractPrintDialog::PrintPageRange);
        seen.toFile = d->testOption(QAbstractPrintDialog::PrintToFile);
        d->accept();
    });
    EXPECT_TRUE(seam.printDialog(*printer));
    EXPECT_FALSE(seen.pageRange);
    EXPECT_TRUE(seen.toFile);
    EXPECT_EQ(printer->printRange(), QPrinter::AllPages);
    if (system.isNull()) {
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer->outputFileName(), QDir(dir.path()).absoluteFilePath("tolvane.pdf"));
    } else {
        EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
        EXPECT_EQ(printer->printerName(), system.printerName());
        EXPECT_EQ(printer->outputFileName(), QString());
    }

    // A directory given as the PDF file gets the name in it; the page stays as it was.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.path() + u'/');
    const QPageLayout page = printer->pageLayout();
    whenShown<QPrintDialog>([](QPrintDialog *d) { d->accept(); });
    EXPECT_TRUE(seam.printDialog(*printer));
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->outputFileName(), QDir(dir.path()).absoluteFilePath("tolvane.pdf"));
    EXPECT_TRUE(printer->pageLayout().isEquivalentTo(page));

    whenShown<QPrintDialog>([](QPrintDialog *d) { d->reject(); });
    EXPECT_FALSE(seam.printDialog(*printer));
    QDir::setCurrent(old);
}

// Printer setup prints nothing: its dialog confirms with OK; Print's with Print.
TEST(RealPrintDialog, PrinterSetupConfirmsWithOk)
{
    DesktopSeam seam;
    std::unique_ptr<QPrinter> printer = NewPrinter();
    const auto confirmText = [](QPrintDialog *d) {
        // Looks among direct children, so a button box nested deeper in the dialog isn't taken by
        // mistake. A missing box gives an empty text, which fails the comparison.
        auto *buttons = d->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
        return buttons ? buttons->button(QDialogButtonBox::Ok)->text() : QString();
    };
    QString setupTitle, setupButton, printButton;
    whenShown<QPrintDialog>([&](QPrintDialog *d) {
        setupTitle = d->windowTitle();
        setupButton = confirmText(d);
        d->accept();
    });
    EXPECT_TRUE(seam.printerSetup(*printer));
    EXPECT_EQ(setupTitle, QStringLiteral("Printer setup"));
    EXPECT_EQ(setupButton, QStringLiteral("OK"));

    whenShown<QPrintDialog>([&](QPrintDialog *d) {
        printButton = confirmText(d);
        d->reject();
    });
    EXPECT_FALSE(seam.printDialog(*printer));
    // Qt marks the shortcut letter with an ampersand, which is removed before the comparison.
    EXPECT_EQ(QString(printButton).remove(u'&'), QStringLiteral("Print"));
}

TEST(RealPrintDialog, PrintsThroughTheRealDialogsAndShowsTheStopBox)
{
    QTemporaryDir dir;
    // These cases don't use the PrintTest fixture, so globals and documents left by earlier tests
    // are cleared before the client is built.
    ResetGlobals();
    ResetDocuments();
    DesktopSeam seam;
    TTLVMDIClient client(seam);
    client.resize(800, 600);
    client.show();
    client.CmPayFileNew();
    client.printer()->setOutputFileName(dir.filePath("real.pdf"));

    // The wait for the comment dialog is armed before accept(), because that dialog opens within
    // the same print command. While the print dialog is still the active one, the cast to
    // TTLVComDialog fails and the wait goes on to its next turn.
    whenShown<QPrintDialog>([](QPrintDialog *d) {
        whenShown<TTLVComDialog>([](TTLVComDialog *) {
            typeText(QApplication::focusWidget(), QStringLiteral("Typed for real"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        d->accept();
    });
    client.CmFilePrint();
    const QStringList lines = pdfLines(dir.filePath("real.pdf"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Typed for real")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1. Straight Hours - 0.00")));

    client.printer()->setOutputFileName(dir.filePath("missing/real.pdf"));
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Three waits are nested, each armed before the action that leads to the next dialog: print,
    // comment, stop box. Escape in the comment dialog doesn't stop the print, so the missing
    // folder is still reached and the error box appears.
    whenShown<QPrintDialog>([&](QPrintDialog *d) {
        whenShown<TTLVComDialog>([&](TTLVComDialog *c) {
            EXPECT_EQ(c->edit()->text(), QStringLiteral("Typed for real"));
            whenShown<QMessageBox>([&](QMessageBox *box) {
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                box->accept();
            });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        d->accept();
    });
    client.CmFilePrint();
    EXPECT_EQ(caption, QStringLiteral("Print Error"));
    EXPECT_EQ(text, QString::fromLatin1(NotPrinted));
    EXPECT_EQ(icon, QMessageBox::Critical);
    ResetDocuments();
}
