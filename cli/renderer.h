#pragma once

#include <string>

#include "render/rendererlibrary.h"

// The renderer, loaded on the first call from the private library beside the program (in
// the build) or in its lib/tolvane folder (installed): nullptr, with why in reason, when it
// cannot be loaded. Only the commands that draw a page call it, so no other command maps
// Qt's libraries.
const RendererFunctions *RendererLibrary(std::string &reason);
