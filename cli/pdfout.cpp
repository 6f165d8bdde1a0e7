#include "cli/pdfout.h"

#include <cstdio>

#include <sys/stat.h>

#include <QGuiApplication>
#include <QtGlobal>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/text.h"
#include "core/files/savefile.h"

namespace {

// Qt's own notices (a missing runtime directory and the like) are no message of this command.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "tolvane-cli: %s\n", terminalText(message.toStdString()).c_str());
}

} // namespace

bool sameFile(const std::string &a, const std::string &b)
{
    struct stat first;
    struct stat second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0
            && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int writePdfOutput(const std::string &out, const std::function<QByteArray()> &makePdf)
{
    // No display is ever used, even where one is set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    int argc = 1;
    char name[] = "tolvane-cli";
    char *argv[] = { name, nullptr };
    QGuiApplication app(argc, argv);
    const QByteArray bytes = makePdf();
    if (bytes.isEmpty()) {
        if (out == "-")
            printMessage("standard output", MsgNotPrinted);
        else
            printMessage(out, MsgNotPrinted, "the page could not be made");
        return StatusDocumentFailed;
    }
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (out == "-")
        return writeStandardOutput(view) ? StatusDone : StatusDocumentFailed;
    std::string reason;
    if (writeWholeFile(out.c_str(), view, &reason) != SaveStatus::Saved) {
        printMessage(out, MsgNotPrinted, reason);
        return StatusDocumentFailed;
    }
    return StatusDone;
}
