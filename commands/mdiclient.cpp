/*
 * Turns command ids into handler calls and ties the document windows to the shared table WP.
 * Command looks an id up and runs its handler; document commands rely on WhoHasFocus to refresh
 * CWWF and CDWF from the active window. A new document needs a free entry and starting values in
 * its shared transfer buffer, then MakeDocumentWindow builds, registers and watches its window.
 * The destructor sets m_closing so that no save question or change signal arises while the windows
 * are deleted. The Window commands move windows but keep their sizes.
 */
#include "commands/mdiclient.h"

#include <algorithm>
#include <cstring>

#include <QLineEdit>
#include <QPrinter>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>

#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "core/include/slottext.h"
#include "dialogs/maindlg.h"
#include "dialogs/w2dlg.h"
#include "print/printjob.h"
#include "resources/dialogs.h"
#include "resources/strings.h"
#include "shell/mdichild.h"

namespace {

using Handler = void (TTLVMDIClient::*)();

struct CommandRow
{
    int id;
    Handler handler;
};

// A new command needs a row here to run. The search starts at the top, so a repeated id would
// reach only its first row.
constexpr CommandRow commandTable[] = {
    { CmdPayFileNew, &TTLVMDIClient::CmPayFileNew },
    { CmdFileOpen, &TTLVMDIClient::CmFileOpen },
    { CmdSaveAs, &TTLVMDIClient::CmSaveAs },
    { CmdFilePrinterSetup, &TTLVMDIClient::CmFilePrinterSetup },
    { CmdFilePrint, &TTLVMDIClient::CmFilePrint },
    { CmdSave, &TTLVMDIClient::CmSave },
    { CmdFileExit, &TTLVMDIClient::CmFileExit },
    { CmdCalcPay, &TTLVMDIClient::CmCalcPay },
    { CmdHelpContents, &TTLVMDIClient::CmHelpContents },
    { CmdHelpAbout, &TTLVMDIClient::CmHelpAbout },
    { CmdW2FileNew, &TTLVMDIClient::CmW2FileNew },
    { CmdCalcW2, &TTLVMDIClient::CmCalcW2 },
    { CmdCascadeChildren, &TTLVMDIClient::CmCascadeChildren },
    { CmdTileChildrenVertical, &TTLVMDIClient::CmTileChildrenVertical },
    { CmdTileChildrenHorizontal, &TTLVMDIClient::CmTileChildrenHorizontal },
    { CmdArrangeIcons, &TTLVMDIClient::CmArrangeIcons },
};

} // namespace

TTLVMDIClient::TTLVMDIClient(UserSeam &seam, QWidget *parent)
    : QMdiArea(parent)
    , m_seam(seam)
{
    // Document windows moved past the area's edge stay within reach.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // A null child pointer marks an entry without a document; ExplainFigures, for one, skips such
    // entries.
    for (WindowPointers &entry : WP)
        entry.ptTMDIChild = nullptr;
    // Open and Save share this request, so the file name chosen last is still in it at the next
    // dialog.
    FileData.filter = "All Files (*.*)";
    FileData.defaultExtension = "PT7";
}

TTLVMDIClient::~TTLVMDIClient()
{
    // The document windows go first, while the client they report to is whole.
    m_closing = true;
    // The list is a separate copy, so deleting the windows does not disturb the loop.
    const QList<QMdiSubWindow *> children = subWindowList();
    for (QMdiSubWindow *child : children)
        delete child;
    // The help window has no parent to delete it; the pointer is null if help was never opened.
    delete m_help;
}

QPrinter *TTLVMDIClient::printer()
{
    // The printer system is slow to load: the one printer is made when first needed.
    if (!TTLVPrinter)
        TTLVPrinter = NewPrinter();
    return TTLVPrinter.get();
}

TDialog *TTLVMDIClient::aboutBox()
{
    if (!PAbout)
        PAbout = new TDialog(this, AboutDialogTemplate);
    return PAbout;
}

void TTLVMDIClient::Command(int id)
{
    for (const CommandRow &row : commandTable) {
        if (row.id == id) {
            emit commandReceived(id);
            (this->*row.handler)();
            return;
        }
    }
}

int TTLVMDIClient::WhoHasFocus()
{
    // CWWF and CDWF hold whatever an earlier call found, so a command must come through here
    // before using them.
    CWWF = activeSubWindow();
    void *dialog = nullptr;
    const int entry = FindDocument(CWWF, &dialog);
    CDWF = static_cast<TDialog *>(dialog);
    return entry;
}

void TTLVMDIClient::watch(TTLVMDIChild *child)
{
    // m_closing is tested first, so the destructor's deletions never reach QueryClose and its
    // message box.
    child->canClose = [this, child] { return m_closing || QueryClose(*child); };
    if (auto *worksheet = qobject_cast<TMainDlg *>(child->PClient))
        connect(worksheet, &TMainDlg::explainRequested, this,
                [this, worksheet] { ExplainFigures(worksheet); });
    // The area cuts every tie from a closing window to itself, so the relay listens.
    connect(child, &TTLVMDIChild::released, &m_relay, [this] {
        // The relay is a member and still listens while the destructor body deletes the windows,
        // hence the test.
        if (!m_closing)
            emit documentsChanged();
    });
}

void TTLVMDIClient::CmPayFileNew()
{
    const int entry = FreeDocumentEntry();
    if (entry == MaxDocuments) {
        m_seam.messageBox(TooManyDocumentsText, Buttons::Ok);
        return;
    }
    // Amounts start at 0.00, the two codes and the allowance count at 1. Calc reads status 1 as
    // the single brackets and period 1 as a factor of 1.0.
    for (int i = 0; i < PayInputCount; ++i)
        PutSlotText(TMainDlgTransferBuffer.Edit[i],
                    i == FilingStatus || i == Allowances || i == PayPeriod ? "1" : "0.00");
    for (auto &slot : TMainDlgTransferBuffer.Static)
        PutSlotText(slot, "0.00");

    MakeDocumentWindow(entry, PayDocumentKind);
    emit documentsChanged();
}

void TTLVMDIClient::CmW2FileNew()
{
    // The buffer is shared, so figures left by another W-2 document must be cleared before the new
    // dialog is given it.
    std::memset(&TW2TransferBuffer, 0, sizeof TW2TransferBuffer);
    const int entry = FreeDocumentEntry();
    if (entry == MaxDocuments) {
        m_seam.messageBox(TooManyDocumentsText, Buttons::Ok);
        return;
    }
    MakeDocumentWindow(entry, W2DocumentKind);
    emit documentsChanged();
}

// The caller has already checked entry and filled the buffer for kind. The window gets no path
// property, so the first Save asks for a name.
TTLVMDIChild *TTLVMDIClient::MakeDocumentWindow(int entry, int kind)
{
    TDialog *dialog = nullptr;
    if (kind == PayDocumentKind)
        dialog = new TMainDlg(nullptr, &TMainDlgTransferBuffer, WorksheetDialogTemplate);
    else
        dialog = new TW2Dlg(this, &TW2TransferBuffer, *FindDialog(W2DialogName));
    auto *child = new TTLVMDIChild(*this, "NEW", dialog);
    RegisterDocument(entry, child, dialog, kind);
    watch(child);
    if (auto *worksheet = qobject_cast<TMainDlg *>(dialog)) {
        // The zero results of a new sheet count as current, so saving it untouched does not bring
        // up the stale results question.
        worksheet->MarkResultsCurrent();
        if (pTEdit) {
            // The starting texts are shorter than ten characters, so the whole field is selected
            // and typing replaces it.
            pTEdit->setSelection(0, 10);
            pTEdit->setFocus();
        }
    }
    return child;
}

void TTLVMDIClient::CmFilePrinterSetup()
{
    m_seam.printerSetup(*printer());
}

// A client without a frame is its own window() and is left open.
void TTLVMDIClient::CmFileExit()
{
    // Exit closes the main window, which ends the program as closing it does.
    if (QWidget *frame = window(); frame != this)
        frame->close();
}

void TTLVMDIClient::CmHelpContents()
{
    if (!m_help) {
        // The help stays open beside the frame but never keeps the program running.
        m_help = new QTextBrowser;
        m_help->setAttribute(Qt::WA_QuitOnClose, false);
        m_help->setWindowTitle(QStringLiteral("Tolvane Help"));
        m_help->setWindowIcon(QIcon(QString::fromLatin1(FrameIcon)));
        m_help->setOpenExternalLinks(false);
        m_help->setSource(QUrl(QStringLiteral("qrc") + QString::fromLatin1(HelpPage)));
        m_help->resize(720, 640);
    }
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void TTLVMDIClient::CmHelpAbout()
{
    m_seam.runModal(*aboutBox());
}

namespace {

// The windows a Window command arranges: the ones shown at their size, oldest first.
QList<QMdiSubWindow *> arranged(const QMdiArea &area, bool minimised)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : area.subWindowList(QMdiArea::CreationOrder)) {
        // Hidden windows are left out of both the normal and the minimised list.
        if (w->isVisible() && w->isMinimized() == minimised)
            windows.append(w);
    }
    return windows;
}

} // namespace

void TTLVMDIClient::CmCascadeChildren()
{
    // Each window is shifted by one title bar and raised over the one before, so earlier titles
    // stay visible. With a height of 30 the corners fall at 0, 30 and 60.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    int offset = 0;
    for (QMdiSubWindow *w : arranged(*this, false)) {
        w->move(offset, offset);
        w->raise();
        offset += step;
    }
}

void TTLVMDIClient::CmTileChildrenVertical()
{
    const QList<QMdiSubWindow *> windows = arranged(*this, false);
    if (windows.isEmpty())
        return;
    // The empty list has returned above, so this never divides by zero. A width of 1000 with three
    // windows gives slots of 333 and left edges at 0, 333 and 666; wider windows overlap.
    const int slot = viewport()->width() / static_cast<int>(windows.size());
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->move(i * slot, 0);
}

void TTLVMDIClient::CmTileChildrenHorizontal()
{
    const QList<QMdiSubWindow *> windows = arranged(*this, false);
    if (windows.isEmpty())
        return;
    // As above but down the height: 700 with two windows puts the tops at 0 and 350.
    const int slot = viewport()->height() / static_cast<int>(windows.size());
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->move(0, i * slot);
}

void TTLVMDIClient::CmArrangeIcons()
{
    // Minimised windows line up from the left along the bottom edge, each starting where the last
    // one ends. In a viewport 600 high, a window 30 high sits at 570.
    int x = 0;
    for (QMdiSubWindow *w : arranged(*this, true)) {
        w->move(x, viewport()->height() - w->height());
        x += w->width();
    }
}
