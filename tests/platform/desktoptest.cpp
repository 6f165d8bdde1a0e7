/*
 * Builds a fresh main window for each test, and finds the windows and controls behind the entries
 * of the document table. SetUp resets the globals and the table before it makes the frame;
 * TearDown destroys the frame first and resets the table last, so the entries still stand while
 * the windows go. The lookups read the pointers kept in WP, so they hold only while the entry's
 * document is open.
 */
#include "tests/platform/desktoptest.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "commands/mdiclient.h"
#include "core/documents/documenttable.h"
#include "core/include/global.h"
#include "dialogs/maindlg.h"
#include "platform/tdialog.h"
#include "resources/strings.h"
#include "shell/mdichild.h"
#include "shell/mdiframe.h"

QPalette DarkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::Mid, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x6a, 0xb0));
    p.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    return p;
}

void DesktopTest::SetUp()
{
    ResetGlobals();
    ResetDocuments();
    client = new TTLVMDIClient(seam);
    frame = std::make_unique<TTLVMDIFrame>(FrameTitle, client);
    frame->resize(1000, 760);
    frame->show();
    QApplication::processEvents();
}

void DesktopTest::TearDown()
{
    frame.reset();
    // processEvents alone does not carry out a deleteLater called outside an event loop, so the
    // pending deletions are forced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ResetDocuments();
}

QMdiSubWindow *DesktopTest::window(int entry) const
{
    return static_cast<QMdiSubWindow *>(WP[entry].ptTMDIChild);
}

TDialog *DesktopTest::dialog(int entry) const
{
    return static_cast<TDialog *>(WP[entry].ptTDialog);
}

QLineEdit *DesktopTest::edit(int entry, int id) const
{
    // Null when the control is not a line edit.
    return qobject_cast<QLineEdit *>(dialog(entry)->control(id));
}

TTLVMDIChild *DesktopTest::child(int entry) const
{
    return qobject_cast<TTLVMDIChild *>(window(entry));
}

void DesktopTest::closeDocument(int entry)
{
    // Comes before close(), so that closing finds no changes to ask about.
    child(entry)->markUnchanged();
    window(entry)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

int DesktopTest::documentCount() const
{
    return static_cast<int>(client->subWindowList().size());
}
