#pragma once

#include <memory>

#include <ostream>

#include <gtest/gtest.h>

#include <QPalette>
#include <QString>

#include "shell/mdiframe.h"
#include "tests/platform/scriptedseam.h"

// Shows a text as itself in a failed check.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// A palette of light text on a dark background, as a dark desktop theme gives.
QPalette DarkPalette();

class QLineEdit;
class QMdiSubWindow;
class TDialog;
class TTLVMDIChild;
class TTLVMDIClient;

// The program as it starts: the frame around its client, shown, with no document open and
// the globals and tables as at start. The user answers through seam.
class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The document window of entry and its dialog.
    QMdiSubWindow *window(int entry) const;
    TDialog *dialog(int entry) const;
    QLineEdit *edit(int entry, int id) const;
    // Closes the document of entry as its system menu's Close does, its changes discarded (as
    // No to the question would), and lets it go.
    void closeDocument(int entry);
    // The document window of entry, as the program's own class.
    TTLVMDIChild *child(int entry) const;
    int documentCount() const;

    ScriptedSeam seam;
    TTLVMDIClient *client = nullptr;
    std::unique_ptr<TTLVMDIFrame> frame;
};
