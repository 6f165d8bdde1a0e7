#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "platform/desktopseam.h"
#include "platform/scratchsettings.h"

class TTLVMDIFrame;

// The application: builds the document area and the frame around it, opens the documents
// named on the command line, and runs the one message loop until the frame closes. It reads
// no setting.
class TTLVApplication final : public QApplication
{
    Q_OBJECT

public:
    TTLVApplication(int &argc, char **argv);
    ~TTLVApplication() override;

    // Builds the client, then the frame around it, and shows the frame.
    TTLVMDIFrame *InitMainWindow();
    // InitMainWindow, then each of files opened as Open opens a chosen file, then the
    // message loop; the loop's status.
    int Run(const std::vector<std::string> &files = {});

    TTLVMDIFrame *frame() const { return m_frame.get(); }

private:
    ScratchSettings m_settings;
    DesktopSeam m_seam;
    std::unique_ptr<TTLVMDIFrame> m_frame;
};
