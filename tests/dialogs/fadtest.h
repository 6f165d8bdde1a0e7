#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <QListWidget>
#include <QString>
#include <QStringList>

#include "tests/core/support.h"
#include "tests/platform/desktoptest.h"

class QWidget;
class TFADDialog;
struct FileListData;

// The program as it starts, browsing in a fresh temporary directory made current; the old
// current directory is current again when the test ends.
class FileListTest : public DesktopTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Computes a paycheck from the 14 inputs as Pay Calculation does (no prompted values)
    // and saves it as the pay file name; the globals are as at start again afterwards.
    void writePay(const std::string &name, const std::array<double, 14> &inputs);
    // A W-2 file with a name typed on its form.
    void writeW2(const std::string &name);

    // The next run of the list dialog is worked by script, which shows the dialog, works its
    // widgets and returns its result.
    void answerList(std::function<int(TFADDialog &)> script);

    // The list dialog as the W-2 command makes it, shown.
    std::unique_ptr<TFADDialog> openList();

    std::string currentDirectory() const;

    TempDir dir;

private:
    std::string m_oldDirectory;
};

// The pay file list's entries up to its end: the global one, or list.
std::vector<std::string> Listed();
std::vector<std::string> Listed(const FileListData &list);
// Puts names into the pay file list.
void SetList(const std::vector<std::string> &names);

// The texts a box shows, in its order.
QStringList Texts(const QListWidget *box);
// Clicks the entry text of box / double-clicks it, as the mouse does.
void ClickEntry(QListWidget *box, const QString &text);
void DoubleClickEntry(QListWidget *box, const QString &text);
void ClickButton(TFADDialog &dialog, int id);
// Chooses text in the file box and presses ADD.
void AddFile(TFADDialog &dialog, const QString &text);
// Presses DONE / CANCEL and gives the dialog's result.
int Done(TFADDialog &dialog);
int Cancel(TFADDialog &dialog);
