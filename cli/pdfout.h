#pragma once

#include <functional>
#include <string>

#include "render/rendererlibrary.h"

// PDF output of tolvane-cli: print --pdf and register --pdf.

// True when both paths name one file, by device and inode (links followed).
bool sameFile(const std::string &a, const std::string &b);

// Makes the PDF with makePdf from the renderer's library, loaded now, and writes it to out by
// the crash-safe write (an existing file replaced whole), or to standard output for "-". The
// status: 0 written, 1 not (the message says why).
int writePdfOutput(const std::string &out,
                   const std::function<bool(const RendererFunctions &, std::string &)> &makePdf);
