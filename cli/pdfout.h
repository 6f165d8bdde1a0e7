#pragma once

#include <functional>
#include <string>

#include <QByteArray>

// PDF output of tolvane-cli: print --pdf and register --pdf.

// The message of a PDF that could not be written, as the desktop's print shows it.
inline constexpr const char *MsgNotPrinted =
        "'Tolvane' not printed. Error encountered during print.";

// True when both paths name one file, by device and inode (links followed).
bool sameFile(const std::string &a, const std::string &b);

// Makes the PDF with makePdf under an application object of its own (on the offscreen
// platform: no display is ever used) and writes it to out by the crash-safe write (an
// existing file replaced whole), or to standard output for "-". The status: 0 written, 1
// not (the message says why).
int writePdfOutput(const std::string &out, const std::function<QByteArray()> &makePdf);
