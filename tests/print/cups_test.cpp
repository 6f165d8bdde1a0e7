// Printing to a real print queue: a private print server with a PDF printer queue whose
// backend writes each job to a file, reached only by this process.

#include <functional>
#include <map>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "commands/mdiclient.h"
#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "dialogs/comment.h"
#include "platform/desktopseam.h"
#include "platform/multilineedit.h"
#include "tests/platform/desktoptest.h"

namespace {

// Must be the name of the queue that the private server sets up as its default.
constexpr const char *QueueName = "PDF";

// The exit code, or -1 after a crash, and what the program wrote to both its output channels.
struct Output
{
    int status = -1;
    QString text;
};

Output run(const QString &program, const QStringList &args)
{
    QProcess p;
    // Puts error messages into text as well, from where a failed start reaches the test's message
    // through PrintServer::error().
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        p.kill();
    return { p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
             QString::fromUtf8(p.readAll()) };
}

// The server, started once for the tests of this process and stopped after them.
class PrintServer
{
public:
    static PrintServer &get()
    {
        // Made on first use and kept until the process ends, together with its temporary folder. A
        // suite that starts the server again after another has stopped it works in the same folder
        // and finds the earlier jobs there.
        static PrintServer server;
        return server;
    }
    // The print server program; TOLVANE_CUPSD names another one, as the start script takes.
    static QString program()
    {
        const QString given = qEnvironmentVariable("TOLVANE_CUPSD");
        return given.isEmpty() ? QStringLiteral("/usr/sbin/cupsd") : given;
    }
    bool installed() const { return QFileInfo(program()).isExecutable(); }
    // Can be called before every test: once the server runs, it returns at once. After a failure
    // the environment is left as it was, error() holds the script's output, and the next call
    // tries again.
    bool start()
    {
        if (m_started || !installed())
            return m_started;
        const Output out = run(QStringLiteral(PRIVATE_CUPSD), { "start", m_dir.path() });
        m_error = out.text;
        m_started = out.status == 0;
        // Every print call of this process from now on asks this server only.
        if (m_started)
            qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath("cups.sock")));
        return m_started;
    }
    // Does nothing when the server is not running, so a suite whose tests were all skipped can
    // call it too.
    void stop()
    {
        if (m_started)
            run(QStringLiteral(PRIVATE_CUPSD), { "stop", m_dir.path() });
        m_started = false;
    }
    QString error() const { return m_error; }
    QString log() const
    {
        QFile f(m_dir.filePath("log/error_log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The jobs the queue's backend wrote, oldest first.
    QStringList jobs() const
    {
        // Sorted by number, because by name job-10 would come before job-9.
        std::map<int, QString> found;
        const QDir out(m_dir.filePath("out"));
        for (const QFileInfo &f : out.entryInfoList({ "job-*" }, QDir::Files)) {
            bool number = false;
            // Cuts "job-" and takes the rest only if it is a whole number: job-12 counts as 12,
            // while a name such as job-12.tmp is passed over.
            const int id = f.fileName().mid(4).toInt(&number);
            if (number)
                found.emplace(id, f.absoluteFilePath());
        }
        QStringList paths;
        for (const auto &[id, path] : found)
            paths << path;
        return paths;
    }

    // Waits, at most a minute, for the queue to have written count jobs.
    bool waitForJobs(int count) const
    {
        // The jobs are written by another process, which gives no signal here, so the folder is
        // looked at every 100 ms.
        QDeadlineTimer deadline(60000);
        while (jobs().size() < count && !deadline.hasExpired())
            QThread::msleep(100);
        return jobs().size() >= count;
    }

private:
    PrintServer() = default;
    QTemporaryDir m_dir;
    bool m_started = false;
    QString m_error;
};

// The text of a job, the PDF the program sent, line by line, blanks at the ends cut.
QStringList jobLines(const QString &job)
{
    QStringList lines;
    // The last "-" sends the text to standard output, where run() collects it. The form feed that
    // pdftotext puts after a page counts as a blank and is trimmed off. If the tool cannot run,
    // the list is empty and the checks on it fail.
    for (const QString &line : run(QStringLiteral("pdftotext"), { "-raw", job, "-" })
                                       .text.split(u'\n', Qt::SkipEmptyParts))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// Skipping or failing here returns from this function only, so each caller must look at
// IsSkipped() and HasFatalFailure() before it goes on.
void useServer()
{
    PrintServer &server = PrintServer::get();
    if (!server.installed())
        GTEST_SKIP() << "no print server installed (scripts/deps installs it)";
    ASSERT_TRUE(server.start()) << "the private print server did not start:\n"
                                << server.error().toStdString();
}

// The comment dialog answered with text and OK.
std::function<int(QDialog &)> commentOk(const QString &text)
{
    // Runs as a modal script of ScriptedSeam, yet opens the real dialog: the timer is queued first
    // and fires inside exec(). Passing d as its context drops the timer if the dialog is destroyed
    // before that.
    return [text](QDialog &d) {
        auto *comment = dynamic_cast<TTLVComDialog *>(&d);
        EXPECT_NE(comment, nullptr);
        QTimer::singleShot(0, &d, [comment, text] {
            comment->edit()->setText(text);
            comment->accept();
        });
        return d.exec();
    };
}

class CupsPrintTest : public DesktopTest
{
protected:
    void SetUp() override
    {
        useServer();
        if (!IsSkipped() && !HasFatalFailure())
            DesktopTest::SetUp();
    }
    // GoogleTest calls this even after a skipped SetUp. A null client then tells that there is no
    // desktop to take down.
    void TearDown() override
    {
        if (client)
            DesktopTest::TearDown();
    }
    static void TearDownTestSuite() { PrintServer::get().stop(); }
};

} // namespace

TEST_F(CupsPrintTest, TheReportPrintsOnTheDefaultPrinter)
{
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    // Without the private queue as default the rest would mean nothing, so the test ends here.
    ASSERT_EQ(system.printerName(), QString::fromLatin1(QueueName));
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(QString::fromLatin1(QueueName)));
    QPrinter *printer = client->printer();
    EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(printer->printerName(), QString::fromLatin1(QueueName));

    // The table was just reset, so the new document is entry 0.
    client->CmPayFileNew();
    edit(0, 600)->setText(QStringLiteral("40"));
    edit(0, 604)->setText(QStringLiteral("10"));
    // Takes the place of the print dialog: it names the queue and answers OK.
    seam.printerScripts.push_back([](QPrinter &p) {
        p.setPrinterName(QString::fromLatin1(QueueName));
        return true;
    });
    seam.modalScripts.push_back(commentOk(QStringLiteral("Sent to the queue")));
    // The results of the untouched worksheet are printed as they stand.
    seam.answers = { Answer::No };
    // Runs through to the end before it returns, so every answer must be queued by now; a question
    // without one would be cancelled.
    client->CmFilePrint();

    EXPECT_TRUE(seam.stops.empty());
    // The comment dialog alone. The print dialog goes through printDialog() of the seam and is not
    // counted among the modal runs.
    EXPECT_EQ(seam.modalRuns.size(), 1u);
    ASSERT_TRUE(PrintServer::get().waitForJobs(1)) << PrintServer::get().log().toStdString();
    // The oldest job, which is this test's own only as long as no earlier test of the process has
    // printed.
    const QStringList lines = jobLines(PrintServer::get().jobs().first());
    for (const char *line :
         { "1. Straight Hours - 40.00", "5. Hourly Rate - 10.00", "Comment:", "Sent to the queue" })
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line)))
                << line << " in " << lines.join(u'|').toStdString();
}

namespace {

// Works the real dialogs: the seam is a DesktopSeam, so a command blocks in a modal dialog while
// timers queued beforehand find and answer it. The client is owned here and stands alone, without
// the frame that DesktopTest builds around it.
class CupsRealDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useServer();
        if (IsSkipped() || HasFatalFailure())
            return;
        ResetGlobals();
        ResetDocuments();
        client = std::make_unique<TTLVMDIClient>(seam);
        client->resize(800, 600);
        client->show();
    }
    void TearDown() override
    {
        // Also runs after a skipped SetUp, where there is no client and this does nothing.
        // Otherwise the client goes before the table is reset.
        client.reset();
        ResetDocuments();
    }
    static void TearDownTestSuite() { PrintServer::get().stop(); }

    // Opens the print dialog through command id, with choose run on it once it shows; the
    // printers it offered are kept in offered.
    void runDialog(int id, std::function<void(QComboBox *, QLineEdit *)> choose)
    {
        // Queued before the command, which does not return until the dialog has been closed.
        QTimer::singleShot(0, [this, choose] { whenDialog(choose, 1000); });
        client->Command(id);
    }

    // Looks again every 10 ms until the dialog shows, since the first timer may fire too early:
    // 1000 turns are about ten seconds. The function and the count are captured by value, because
    // the call that queued the timer has returned by then.
    void whenDialog(std::function<void(QComboBox *, QLineEdit *)> choose, int turns)
    {
        auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) {
            if (turns > 0)
                QTimer::singleShot(10, [this, choose, turns] { whenDialog(choose, turns - 1); });
            else
                ADD_FAILURE() << "the print dialog never showed";
            return;
        }
        // These are the object names inside Qt's own print dialog, found by search because the
        // class offers no access to the two widgets. A Qt that names them otherwise ends in the
        // failure below.
        auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = d->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!printers || !file) {
            ADD_FAILURE() << "the print dialog has no printer list or file name";
            d->reject();
            return;
        }
        offered.clear();
        for (int i = 0; i < printers->count(); ++i)
            offered << printers->itemText(i);
        // Read before choose can change it, so it is what the dialog opened with. Unlike offered,
        // it is not cleared and gathers one entry for each dialog of the test.
        current << printers->currentText();
        choose(printers, file);
        // The comment dialog, when one follows, is answered with OK.
        QTimer::singleShot(0, [] { answerComment(1000); });
        d->accept();
    }

    // Gives up without a failure, because no comment dialog follows printer setup. Being static it
    // holds no pointer to the fixture, so a timer still waiting when the test ends does no harm to
    // it.
    static void answerComment(int turns)
    {
        auto *c = qobject_cast<TTLVComDialog *>(QApplication::activeModalWidget());
        if (c && c->isVisible())
            c->accept();
        else if (turns > 0)
            QTimer::singleShot(10, [turns] { answerComment(turns - 1); });
    }

    QTemporaryDir dir;
    DesktopSeam seam;
    std::unique_ptr<TTLVMDIClient> client;
    QStringList offered, current;
};

} // namespace

// Printer setup's choice holds for the next Print, both a PDF file and the queue, with the
// queue there as the machine's default.
TEST_F(CupsRealDialogTest, TheDialogOffersTheQueueAndTheChoiceOfSetupHolds)
{
    PrintServer &server = PrintServer::get();
    // The folder keeps the jobs of earlier tests, so only the difference counts.
    const int before = static_cast<int>(server.jobs().size());
    const QString pdf = dir.filePath("chosen.pdf");
    const QString toFile = QStringLiteral("Print to File (PDF)");
    client->CmPayFileNew();

    // Capturing the locals by reference works because runDialog returns only after the dialog has
    // closed.
    runDialog(145, [&](QComboBox *printers, QLineEdit *file) {
        printers->setCurrentIndex(printers->findText(toFile));
        file->setText(pdf);
    });
    EXPECT_TRUE(offered.contains(QString::fromLatin1(QueueName)));
    EXPECT_TRUE(offered.contains(toFile));
    EXPECT_EQ(client->printer()->outputFormat(), QPrinter::PdfFormat);
    // Changes nothing in the dialog, so the output file can only come from the choice made in
    // setup.
    runDialog(140, [](QComboBox *, QLineEdit *) {});
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);

    runDialog(145, [](QComboBox *printers, QLineEdit *) {
        printers->setCurrentIndex(printers->findText(QString::fromLatin1(QueueName)));
    });
    // Removed, so that a file found after the next print would show that it had gone to the PDF
    // again.
    QFile::remove(pdf);
    runDialog(140, [](QComboBox *, QLineEdit *) {});
    EXPECT_FALSE(QFile::exists(pdf));
    // What the four dialogs opened with: setup the queue, Print the file, setup again the file,
    // Print the queue. Each starts from the choice that the one before left.
    EXPECT_EQ(current,
              (QStringList { QString::fromLatin1(QueueName), toFile, toFile,
                             QString::fromLatin1(QueueName) }));
    EXPECT_EQ(client->printer()->printerName(), QString::fromLatin1(QueueName));
    // One more job and not two, as the first print went to the file.
    ASSERT_TRUE(server.waitForJobs(before + 1)) << server.log().toStdString();
    EXPECT_TRUE(jobLines(server.jobs().last()).contains(QStringLiteral("Comment:")));
}
