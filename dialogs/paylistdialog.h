#pragma once

#include <QString>

#include "core/files/paylist.h"
#include "platform/tdialog.h"

class QComboBox;
class QLabel;
class QListWidget;

class Asker;
struct FileListData;
struct TTransferBuffer4;

// The modal dialog "W2 Pay File Add & Deletion" in which the user puts together the pay file
// list: a pattern field, the matching files of the current directory, its subdirectories and
// the chosen pay files. It shows a PayListModel and drives it; every change of the chosen box
// reaches the list at once, whichever button closes the dialog. DONE accepts, CANCEL, Escape
// and the system menu's Close reject.
class TFADDialog final : public TDialog
{
    Q_OBJECT

public:
    // buffer receives the directory label, FLDBuffer is the list being edited; every question
    // goes through ask. The dialog is set up at once, its boxes filled.
    TFADDialog(QWidget *parent, TTransferBuffer4 *buffer, FileListData *FLDBuffer,
               const DialogTemplate &resource, Asker &ask, int dpi = 0);

    // Fills the boxes from the current directory and the chosen box from the list. Reading a
    // folder (here, at a pattern keystroke and on entering a directory) shows the busy cursor.
    void SetupWindow();

    void ComboChanged();
    void ChangeCurrentDirectory();
    void AddToFileList();
    void DeleteFromFileList();

    const PayListModel &model() const { return m_model; }

    QListWidget *ptListBox1 = nullptr; // the file box, 4040
    QListWidget *ptListBox2 = nullptr; // the directory box, 4045
    QListWidget *ptListBox3 = nullptr; // the chosen box, 4050
    QComboBox *ptComboBox1 = nullptr; // the pattern field, 4055
    FileListData *ptFLDBuffer;

    // The names the dialog shows are the file system's bytes decoded as file names are.
    static QString decodeName(const std::string &name);
    static std::string encodeName(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitCreatedControls();
    void placeDirectoryLabel();
    QListWidget *createBox(int id, int x, const char *accessibleName);
    QListWidget *widgetOf(PayListModel::Box box) const;
    // Runs one of the model's handlers, then shows the whole state again.
    void run(void (PayListModel::*handler)());
    void activate(PayListModel::Box box);
    void showState();
    void showBox(PayListModel::Box box);

    PayListModel m_model;
    QLabel *m_directoryLabel = nullptr;
    // The revision of each box's entries that its widget shows (Files, Directories, Chosen).
    unsigned long m_shownRevision[3] = { ~0ul, ~0ul, ~0ul };
};
