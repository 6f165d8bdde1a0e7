/*
 * Wires the program together: the client is built on the seam, the frame around the client, and
 * files are opened once the frame is shown.
 */
#include "shell/applicat.h"

#include "commands/mdiclien.h"
#include "resources/strings.h"
#include "shell/mdiframe.h"

TTLVApplication::TTLVApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("TLV"));
}

TTLVApplication::~TTLVApplication() = default;

TTLVMDIFrame *TTLVApplication::InitMainWindow()
{
    auto *client = new TTLVMDIClient(m_seam);
    m_frame = std::make_unique<TTLVMDIFrame>(FrameTitle, client);
    // Set only now because the client needs the seam for its own construction.
    m_seam.setOwner(client);
    m_frame->show();
    return m_frame.get();
}

int TTLVApplication::Run(const std::vector<std::string> &files)
{
    InitMainWindow();
    m_frame->client()->OpenDocuments(files);
    return exec();
}
