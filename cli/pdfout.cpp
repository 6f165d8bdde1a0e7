/*
 * Makes a PDF with the renderer library and sends it to standard output or to a file. The whole
 * document is built in memory first, so a failure to make it leaves an existing file as it was.
 */
#include "cli/pdfout.h"

#include <sys/stat.h>

#include "cli/commands.h"
#include "cli/output.h"
#include "cli/renderer.h"
#include "core/files/savefile.h"
#include "core/print/printout.h"

// Compares device and inode, not names, so "a.pdf" and "./a.pdf" match. A path that stat cannot
// read matches nothing, not even itself.
bool sameFile(const std::string &a, const std::string &b)
{
    struct stat first;
    struct stat second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0
            && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int writePdfOutput(const std::string &out,
                   const std::function<bool(const RendererFunctions &, std::string &)> &makePdf)
{
    const bool toStandardOutput = out == "-";
    const std::string file = toStandardOutput ? "standard output" : out;
    const std::string notPrinted = NotPrintedText(PrintJobTitle);
    std::string reason;
    const RendererFunctions *renderer = RendererLibrary(reason);
    if (!renderer) {
        printMessage(file, notPrinted, reason);
        return StatusDocumentFailed;
    }
    std::string bytes;
    if (!makePdf(*renderer, bytes)) {
        printMessage(file, notPrinted, toStandardOutput ? "" : "the page could not be made");
        return StatusDocumentFailed;
    }
    // writeStandardOutput prints its own message, so none is added here.
    if (toStandardOutput)
        return writeStandardOutput(bytes) ? StatusDone : StatusDocumentFailed;
    if (writeWholeFile(out.c_str(), bytes, &reason) != SaveStatus::Saved) {
        printMessage(out, notPrinted, reason);
        return StatusDocumentFailed;
    }
    return StatusDone;
}
