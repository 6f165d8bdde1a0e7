#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/desktopseam.h"
#include "tests/platform/desktoptest.h"

class QWidget;

// A fresh folder for the documents and the worksheet's fields by entry. The current
// directory is put back after each test, since the file dialogs change it.
class FileCommandTest : public DesktopTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The full path of name in the folder.
    std::string path(const std::string &name) const;
    // Writes bytes to name in the folder and gives its full path.
    std::string write(const std::string &name, const std::string &bytes) const;
    // The bytes of name in the folder; "<missing>" when it cannot be read.
    std::string read(const std::string &name) const;

    // Types the 14 inputs of the worksheet of entry.
    void typeInputs(int entry, const std::vector<const char *> &texts);
    std::vector<std::string> inputs(int entry) const;
    std::vector<std::string> results(int entry) const;
    // Makes the document of entry the active one, as a click on its window does.
    void activate(int entry);

    QTemporaryDir dir;

private:
    QString m_cwd;
};

// The same program answered by the real dialogs of the desktop: file dialogs, prompts and
// message boxes. A ModalDriver works them.
class RealDialogTest : public FileCommandTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    DesktopSeam desktop;
    TTLVMDIClient *realClient = nullptr;
    std::unique_ptr<TTLVMDIFrame> realFrame;
};

// Works the modal dialogs the program opens, one step for each in the order they come. A
// step must not block: it posts its final click. A dialog that comes when no step is
// left, or one its step leaves open, is closed and counted, so no test waits on it.
class ModalDriver final : public QObject
{
public:
    using Step = std::function<void(QWidget *)>;

    ModalDriver();

    std::deque<Step> steps;
    int unexpected = 0;

private:
    void poll();

    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_pollsOnLast = 0;
};

// Steps for the real dialogs. Each posts its click, so the dialog's own checks run after it.
// The file dialog: types name into its name field and presses Enter; the checks see the
// dialog as the user does.
ModalDriver::Step TypeFileName(const std::string &name, std::function<void(QWidget *)> check = {});
// The input prompt: optionally types text over the selection, runs the check on what the
// dialog then shows, and presses OK or Cancel.
ModalDriver::Step AnswerPrompt(const char *typed, bool ok,
                               std::function<void(QWidget *)> check = {});
// A message box: checks its text, then presses the button of that text.
ModalDriver::Step PressInBox(const char *text, const char *button);
