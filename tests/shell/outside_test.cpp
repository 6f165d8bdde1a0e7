#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>

#include "commands/mdiclient.h"
#include "core/documents/commandenabling.h"
#include "core/documents/documenttable.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "shell/cmdline.h"
#include "shell/mdichild.h"
#include "tests/commands/filetest.h"

namespace {

using Strings = std::vector<std::string>;

const std::string NotTolvane = "This is not a Tolvane file !";
const std::string Limit = "You can only open 10 files a one time !";

const double payValues[29] = { 40, 5, 0, 0, 10,    0,        1,       1,      0,   0,
                               3,  1, 0, 1, 14.25, 4.75,     36.3375, 56.394, 400, 75,
                               0,  0, 0, 0, 475,   363.2685, 425.96,  0,      0 };

class OutsideTest : public FileCommandTest
{
protected:
    // The captions of the open documents, oldest first.
    Strings captions() const
    {
        Strings names;
        for (QMdiSubWindow *w : client->subWindowList(QMdiArea::CreationOrder))
            names.push_back(
                    QFile::encodeName(qobject_cast<TTLVMDIChild *>(w)->caption()).toStdString());
        return names;
    }

    // A pay file and a W-2 file in the folder; their paths.
    std::string payFile() const { return write("a.PT7", PayFileBytes(payValues)); }
    std::string w2File() const
    {
        TTransferBuffer3 record {};
        std::strcpy(record.Emp_Name, "ACME TOOL CO");
        return write("w.PT7", W2FileBytes(record));
    }

    // Drags data over target and drops it there as a file manager does; whether the drop
    // was taken.
    bool drop(QWidget *target, const QMimeData &data)
    {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(QPointF(at), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        // The files open once the drop is over.
        QApplication::processEvents();
        return enter.isAccepted() && dropped.isAccepted();
    }

    static QUrl fileUrl(const std::string &path)
    {
        return QUrl::fromLocalFile(QFile::decodeName(path.c_str()));
    }
};

struct ArgumentsCase
{
    const char *name;
    std::vector<const char *> args;
    StartupArguments::Action action;
    Strings files; // relative ones as given: the test makes them absolute
    const char *error;
};

} // namespace

TEST(StartupArgumentsTest, OptionsAnswerAndEverythingElseIsAFile)
{
    using Action = StartupArguments::Action;
    const ArgumentsCase cases[] = {
        { "no argument", {}, Action::Run, {}, "" },
        { "files in order", { "/d/b.PT7", "a.PT7" }, Action::Run, { "/d/b.PT7", "a.PT7" }, "" },
        { "help", { "--help" }, Action::Help, {}, "" },
        { "version", { "--version" }, Action::Version, {}, "" },
        { "the first answer wins", { "a.PT7", "--version", "--help" }, Action::Version, {}, "" },
        { "one dash is a file",
          { "-5.PT7", "-platform" },
          Action::Run,
          { "-5.PT7", "-platform" },
          "" },
        { "after a lone -- no option",
          { "--", "--help", "x" },
          Action::Run,
          { "--help", "x" },
          "" },
        { "an unknown option",
          { "a.PT7", "--geometry", "--help" },
          Action::WrongCommandLine,
          {},
          "unknown option --geometry" },
    };
    const std::string cwd = std::filesystem::current_path().string();
    for (const ArgumentsCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char *> argv = { "tolvane" };
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const StartupArguments parsed =
                ParseStartupArguments(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(parsed.action, c.action);
        Strings files;
        for (const std::string &f : c.files)
            files.push_back(f.front() == '/' ? f : cwd + "/" + f);
        EXPECT_EQ(parsed.files, files);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST_F(OutsideTest, FilesOfTheCommandLineOpenAsOpenOpensThem)
{
    const std::string pay = payFile();
    const std::string w2 = w2File();
    const std::string other = write("notes.txt", "hello");

    EXPECT_TRUE(client->OpenDocuments({ pay, other, w2 }));

    // The file of neither kind says so and opens nothing; the others open in order.
    EXPECT_EQ(seam.shown, Strings { NotTolvane });
    EXPECT_EQ(seam.shownFiles, Strings { other });
    EXPECT_EQ(captions(), (Strings { pay, w2 }));
    EXPECT_EQ(WP[0].WindowType, 1);
    EXPECT_EQ(WP[1].WindowType, 2);
    EXPECT_EQ(edit(0, 600)->text(), QStringLiteral("40.00"));
    EXPECT_EQ(edit(1, 1020)->text(), QStringLiteral("ACME TOOL CO") + QString(28, u' '));
    EXPECT_TRUE(MenuEnabled(300));
    EXPECT_TRUE(MenuEnabled(310));
    EXPECT_EQ(client->activeSubWindow(), window(1));
    // No file dialog was shown, and the next one starts where it did.
    EXPECT_TRUE(seam.fileRequests.empty());
    EXPECT_EQ(client->FileData.fileName, "");
}

TEST_F(OutsideTest, TheLimitIsToldOnceAndTheRestIsLeftUnread)
{
    for (int n = 0; n < 8; ++n)
        client->CmPayFileNew();
    const std::string pay = payFile();
    const std::string w2 = w2File();
    double other[29] = {};
    other[0] = 8;
    const std::string third = write("b.PT7", PayFileBytes(other));

    EXPECT_FALSE(client->OpenDocuments({ pay, w2, third, path("missing.PT7") }));

    EXPECT_EQ(documentCount(), 10);
    EXPECT_EQ(captions().back(), w2);
    // One message, and neither of the last two files was read: the missing one would have
    // asked to retry, the third would have left its values.
    EXPECT_EQ(seam.shown, Strings { Limit });
    EXPECT_EQ(V[0], 40.0);
}

TEST_F(OutsideTest, FilesDroppedOnTheFrameOrAFieldOpen)
{
    const std::string pay = payFile();
    const std::string w2 = w2File();
    QMimeData files;
    files.setUrls(
            { fileUrl(pay), QUrl(QStringLiteral("https://tolvane.example/x.PT7")), fileUrl(w2) });
    // A file manager also offers the names as text, which a field would take.
    files.setText(QFile::decodeName(pay.c_str()));

    EXPECT_TRUE(drop(client->viewport(), files));
    EXPECT_EQ(captions(), (Strings { pay, w2 }));
    EXPECT_TRUE(seam.shown.empty());

    // On a worksheet's field: the field keeps its text, the file opens.
    const QString before = edit(0, 600)->text();
    QMimeData one;
    one.setUrls({ fileUrl(pay) });
    one.setText(QStringLiteral("file://") + QFile::decodeName(pay.c_str()));
    EXPECT_TRUE(drop(edit(0, 600), one));
    EXPECT_EQ(edit(0, 600)->text(), before);
    EXPECT_EQ(captions(), (Strings { pay, w2, pay }));
}

TEST_F(OutsideTest, ADropOfNoLocalFileIsNotTaken)
{
    QMimeData remote;
    remote.setUrls({ QUrl(QStringLiteral("https://tolvane.example/x.PT7")) });
    EXPECT_FALSE(drop(client->viewport(), remote));

    // Text dropped on a field stays the field's business.
    client->CmPayFileNew();
    edit(0, 600)->clear();
    QMimeData text;
    text.setText(QStringLiteral("12.5"));
    EXPECT_TRUE(drop(edit(0, 600), text));
    EXPECT_EQ(edit(0, 600)->text(), QStringLiteral("12.5"));
    EXPECT_EQ(documentCount(), 1);
}
