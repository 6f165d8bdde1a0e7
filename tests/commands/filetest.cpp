/*
 * Gives the command tests a directory of their own, byte-exact file access, shortcuts to a
 * document's fields, and a way to answer real modal dialogs. ModalDriver polls for the active
 * modal widget on a timer and hands each new one to the next queued step. A step checks the
 * dialog, posts its key press or click with a zero timer and returns, so the dialog's own event
 * loop carries it out.
 */
#include "tests/commands/filetest.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "commands/mdiclient.h"
#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "platform/inputdialog.h"
#include "resources/strings.h"
#include "shell/mdiframe.h"

void FileCommandTest::SetUp()
{
    DesktopTest::SetUp();
    ASSERT_TRUE(dir.isValid());
    // The current directory belongs to the whole process and choosing a file can change it, so
    // TearDown puts this one back.
    m_cwd = QDir::currentPath();
}

void FileCommandTest::TearDown()
{
    DesktopTest::TearDown();
    QDir::setCurrent(m_cwd);
}

std::string FileCommandTest::path(const std::string &name) const
{
    return QFile::encodeName(dir.path()).toStdString() + "/" + name;
}

std::string FileCommandTest::write(const std::string &name, const std::string &bytes) const
{
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete when its path is returned.
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
}

std::string FileCommandTest::read(const std::string &name) const
{
    std::ifstream in(path(name), std::ios::binary);
    // A missing file gets a text of its own so that it cannot be mistaken for an empty one.
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void FileCommandTest::typeInputs(int entry, const std::vector<const char *> &texts)
{
    // Fills fields 600 to 613; at() throws if fewer than fourteen texts are given.
    for (int i = 0; i < 14; ++i)
        edit(entry, 600 + i)->setText(QString::fromLatin1(texts.at(static_cast<size_t>(i))));
}

std::vector<std::string> FileCommandTest::inputs(int entry) const
{
    std::vector<std::string> texts;
    for (int id = 600; id <= 613; ++id)
        texts.push_back(edit(entry, id)->text().toStdString());
    return texts;
}

std::vector<std::string> FileCommandTest::results(int entry) const
{
    std::vector<std::string> texts;
    for (int id = 650; id <= 661; ++id)
        texts.push_back(qobject_cast<QLabel *>(dialog(entry)->control(id))->text().toStdString());
    return texts;
}

void FileCommandTest::activate(int entry)
{
    client->setActiveSubWindow(window(entry));
}

void RealDialogTest::SetUp()
{
    FileCommandTest::SetUp();
    // The scripted program of the base stays idle; this one answers with real dialogs.
    frame.reset();
    // Deferred deletions wait for an event loop, so they are carried out here, before the globals
    // and the document table are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetGlobals();
    ResetDocuments();
    realClient = new TTLVMDIClient(desktop);
    realFrame = std::make_unique<TTLVMDIFrame>(FrameTitle, realClient);
    // The client is built with the desktop, so the desktop can learn its owner only afterwards.
    desktop.setOwner(realClient);
    realFrame->resize(1000, 760);
    realFrame->show();
    client = realClient;
    QApplication::processEvents();
}

void RealDialogTest::TearDown()
{
    realFrame.reset();
    // Cleared before the base's teardown runs, so that it does not work with the client of the
    // frame just destroyed.
    client = nullptr;
    FileCommandTest::TearDown();
}

ModalDriver::ModalDriver()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalDriver::poll);
    // The timer also fires inside the event loop of a modal dialog, which is how the driver acts
    // while a command is still waiting.
    m_timer.start(5);
}

void ModalDriver::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    // Each appearance gets one step. A dialog that comes back after a box on top of it counts as
    // new, because m_last then points to the box.
    if (modal == m_last) {
        // A dialog its step did not end is closed after a while, so no test hangs on it.
        if (++m_pollsOnLast == 1000) {
            ++unexpected;
            QTimer::singleShot(0, modal, [modal] { modal->close(); });
        }
        return;
    }
    m_last = modal;
    m_pollsOnLast = 0;
    if (steps.empty()) {
        ++unexpected;
        QTimer::singleShot(0, modal, [modal] { modal->close(); });
        return;
    }
    // The step leaves the queue before it runs, so a poll from an event loop inside the step would
    // find the next one.
    Step step = std::move(steps.front());
    steps.pop_front();
    step(modal);
}

namespace {

// A dialog the step cannot work is failed and closed, so the test goes on.
void Refuse(QWidget *w, const char *why)
{
    ADD_FAILURE() << why << " in " << w->metaObject()->className();
    QTimer::singleShot(0, w, [w] { w->close(); });
}

// Types name with the focus in the name field, as the user types: the dialog then lets go
// of the name it offered and takes the typed one. Enter is posted, so the dialog's own
// checks (and any box they show) run after the step.
void TypeName(QFileDialog *dialog, const QString &name)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // A field has focus only in the active window, so the dialog is activated first.
    QApplication::setActiveWindow(dialog);
    field->setFocus();
    EXPECT_TRUE(field->hasFocus());
    field->setText(name);
    QTimer::singleShot(0, field, [field] { QTest::keyClick(field, Qt::Key_Return); });
}

} // namespace

ModalDriver::Step TypeFileName(const std::string &name, std::function<void(QWidget *)> check)
{
    // Name and check are captured by value because the step runs after this function has returned.
    return [name, check](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        auto *field =
                dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!field)
            return Refuse(w, "no file dialog");
        // Runs before typing, so the check still sees the name the dialog offers.
        if (check)
            check(dialog);
        TypeName(dialog, QFile::decodeName(name.c_str()));
    };
}

ModalDriver::Step AnswerPrompt(const char *typed, bool ok, std::function<void(QWidget *)> check)
{
    // typed is kept as a pointer, so the text must outlive the step, as a literal does.
    return [typed, ok, check](QWidget *w) {
        auto *prompt = qobject_cast<TInputDialog *>(w);
        if (!prompt)
            return Refuse(w, "no prompt");
        // Null leaves the prompt's text as it is.
        if (typed)
            QTest::keyClicks(prompt->edit(), typed);
        if (check)
            check(prompt);
        auto *button = qobject_cast<QPushButton *>(prompt->control(ok ? 1 : 2));
        QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    };
}

ModalDriver::Step PressInBox(const char *text, const char *button)
{
    return [text, button](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return Refuse(w, "no message box");
        // A wrong text is recorded but the button is still pressed, so the command can end.
        EXPECT_EQ(box->text().toStdString(), text);
        for (QAbstractButton *b : box->buttons()) {
            // Button texts can carry a shortcut mark, so "&No" is compared as "No".
            if (b->text().remove(u'&') == QString::fromLatin1(button)) {
                QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
                return;
            }
        }
        Refuse(box, button);
    };
}
