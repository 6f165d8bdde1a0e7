/*
 * Works the pay file list dialog as a user with a mouse would, on sample files in a temporary
 * directory. The fixture makes that directory current, writes paychecks and W-2 records into it,
 * and either opens the dialog itself or queues a script for its next modal run. The list lives in
 * the global FLDB: SetList fills it, the dialog is built on it, and Listed reads it back for
 * comparison.
 */
#include "tests/dialogs/fadtest.h"

#include <cstdlib>
#include <cstring>

#include <QPushButton>
#include <QTest>

#include <unistd.h>

#include "commands/mdiclient.h"
#include "core/calc/calc.h"
#include "core/files/file.h"
#include "core/include/global.h"
#include "dialogs/paylistdialog.h"
#include "resources/dialogs.h"

void FileListTest::SetUp()
{
    DesktopTest::SetUp();
    m_oldDirectory = currentDirectory();
    ASSERT_EQ(chdir(dir.root().c_str()), 0);
}

void FileListTest::TearDown()
{
    // The old directory is made current again here, before dir, a member of the fixture, is
    // destroyed and removes the temporary one.
    DesktopTest::TearDown();
    ASSERT_EQ(chdir(m_oldDirectory.c_str()), 0);
}

std::string FileListTest::currentDirectory() const
{
    // With a null buffer getcwd allocates the result itself, so it has to be freed after the copy.
    char *path = getcwd(nullptr, 0);
    const std::string result = path ? path : "<none>";
    std::free(path);
    return result;
}

void FileListTest::writePay(const std::string &name, const std::array<double, 14> &inputs)
{
    // Values left in the globals by the test must not enter the paycheck, nor the paycheck's
    // values the test, hence a reset on both sides.
    ResetGlobals();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        V[i] = inputs[i];
    Calc();
    ScriptedAsker ask;
    ASSERT_EQ(File(1, dir.path(name).c_str(), 1, ask), 1);
    ResetGlobals();
}

void FileListTest::writeW2(const std::string &name)
{
    // The braces zero the record, so the fields not filled below are empty strings.
    TTransferBuffer3 record {};
    std::strcpy(record.Emp_Name, "Acme Payroll");
    std::strcpy(record.Fed_Wage, "99.00");
    dir.write(name, W2FileBytes(record));
}

void FileListTest::answerList(std::function<int(TFADDialog &)> script)
{
    seam.modalScripts.push_back([script](QDialog &d) {
        auto *list = qobject_cast<TFADDialog *>(&d);
        EXPECT_NE(list, nullptr) << "the modal dialog is not the pay file list";
        // An ASSERT cannot be used in a lambda that returns int, so a wrong dialog is reported
        // above and rejected here.
        if (!list)
            return int(QDialog::Rejected);
        list->show();
        return script(*list);
    });
}

std::unique_ptr<TFADDialog> FileListTest::openList()
{
    auto dialog = std::make_unique<TFADDialog>(client, &TFADDialogTransferBuffer, &FLDB,
                                               *FindDialog(50), seam);
    dialog->show();
    return dialog;
}

std::vector<std::string> Listed()
{
    return Listed(FLDB);
}

std::vector<std::string> Listed(const FileListData &list)
{
    std::vector<std::string> names;
    // A list of 100 names has no empty entry to mark its end, so the count has to stop the loop
    // too.
    for (int k = 0; k < 100 && list.FileList[k][0] != '\0'; ++k)
        names.emplace_back(list.FileList[k]);
    return names;
}

void SetList(const std::vector<std::string> &names)
{
    for (std::size_t k = 0; k < names.size(); ++k)
        std::strcpy(FLDB.FileList[k], names[k].c_str());
    if (names.size() < 100)
        FLDB.FileList[names.size()][0] = '\0';
}

QStringList Texts(const QListWidget *box)
{
    QStringList texts;
    for (int k = 0; k < box->count(); ++k)
        texts << box->item(k)->text();
    return texts;
}

namespace {

QListWidgetItem *entry(QListWidget *box, const QString &text)
{
    const QList<QListWidgetItem *> found = box->findItems(text, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << text.toStdString() << " in "
                               << Texts(box).join(' ').toStdString();
    if (found.isEmpty())
        return nullptr;
    // An entry scrolled out of view has its rectangle outside the viewport, and a click at its
    // centre would miss.
    box->scrollToItem(found.first());
    return found.first();
}

} // namespace

void ClickEntry(QListWidget *box, const QString &text)
{
    if (QListWidgetItem *item = entry(box, text))
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
}

void DoubleClickEntry(QListWidget *box, const QString &text)
{
    if (QListWidgetItem *item = entry(box, text)) {
        const QPoint at = box->visualItemRect(item).center();
        // The mouse delivers a single click before a double one, so both go to the same point.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    }
}

void ClickButton(TFADDialog &dialog, int id)
{
    auto *button = qobject_cast<QPushButton *>(dialog.control(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

void AddFile(TFADDialog &dialog, const QString &text)
{
    ClickEntry(dialog.ptListBox1, text);
    ClickButton(dialog, 4070);
}

int Done(TFADDialog &dialog)
{
    ClickButton(dialog, 1);
    return dialog.result();
}

int Cancel(TFADDialog &dialog)
{
    ClickButton(dialog, 2);
    return dialog.result();
}
