#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QMdiArea>
#include <QPointer>
#include <QTextBrowser>

#include "platform/userseam.h"

class QPrinter;

class TDialog;
class TTLVMDIChild;

// The document area inside the frame. Every menu command reaches it through Command; it
// owns the printer, the About box and the shared file dialog settings, and asks the user
// everything through its seam.
class TTLVMDIClient final : public QMdiArea
{
    Q_OBJECT

public:
    explicit TTLVMDIClient(UserSeam &seam, QWidget *parent = nullptr);
    ~TTLVMDIClient() override;

    // Runs the handler of command id, whatever the menu shows; an id without one does
    // nothing.
    void Command(int id);

    // Finds the document the user works on: sets CWWF and CDWF and returns its entry, or
    // MaxDocuments (with CDWF null) when the active window is no registered document.
    int WhoHasFocus();

    enum class OpenResult { Opened, NotOpened, TooManyDocuments };
    // Opens the file at path as Open does once a file was chosen: the ten-document limit,
    // then the file read as a pay or W-2 document, every failure told through the seam.
    OpenResult OpenDocument(const std::string &path);
    // Opens each file in turn as OpenDocument does; once the limit is met it is told once
    // and the rest are left unread. False when the limit left some unopened.
    bool OpenDocuments(const std::vector<std::string> &paths);

    void CmPayFileNew();
    void CmW2FileNew();
    void CmFileOpen();
    void CmSave();
    void CmSaveAs();
    void CmFilePrint();
    void CmFilePrinterSetup();
    void CmFileExit();
    void CmCalcPay();
    void CmCalcW2();
    void CmHelpContents();
    void CmHelpAbout();
    void CmCascadeChildren();
    void CmTileChildrenVertical();
    void CmTileChildrenHorizontal();
    void CmArrangeIcons();

    // Saves the active document as Save does: true when it was written.
    bool SaveActiveDocument();
    // Before the active worksheet is saved or printed: results computed from other inputs
    // are offered to be computed again (Yes runs Pay Calculation). False: the user cancelled.
    bool OfferFreshResults();
    // Whether child may close: a changed document asks "Save changes to NAME ?"; Yes saves
    // it (and it closes only when saved), No discards, Cancel keeps it.
    bool QueryClose(TTLVMDIChild &child);
    // QueryClose for every document, oldest first, stopping at the first that stays.
    bool QueryCloseAll();

    UserSeam &seam() const { return m_seam; }
    // The one printer, whose choice from Printer setup holds for every later print.
    QPrinter *printer();
    // The About box, built once and shown on every About.
    TDialog *aboutBox();
    QTextBrowser *helpWindow() const { return m_help; }

    QMdiSubWindow *CWWF = nullptr;
    TDialog *CDWF = nullptr;
    FileDialogRequest FileData;
    QDialog *ptTFADDialog = nullptr;

signals:
    // A command is about to run.
    void commandReceived(int id);
    // A document was registered or released: the enabling table may have changed.
    void documentsChanged();

private:
    void watch(TTLVMDIChild *child);

    UserSeam &m_seam;
    std::unique_ptr<QPrinter> TTLVPrinter;
    TDialog *PAbout = nullptr;
    QPointer<QTextBrowser> m_help;
    QObject m_relay;
    bool m_closing = false;

public:
    // Runs the pay file list dialog on FLDB and, on DONE, sums the listed pay files into the
    // W-2 totals: 1 the totals were computed, 0 the dialog was cancelled.
    int GetFileList();
};
