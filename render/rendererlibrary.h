#pragma once

#include <string>

#include "core/print/page.h"

// The renderer as a private shared library, for a program that links no Qt: tolvane-cli
// loads it only when a command draws a page, so its other commands never map Qt's
// libraries. This header is the one both sides see and holds no Qt; the library and the
// program come from one build, so they share the C++ types.
//
// A command that needs another drawing adds a function pointer here (and bumps the
// version), fills it in render/rendererlibrary.cpp and asks RendererLibrary() for it.

inline constexpr int RendererInterfaceVersion = 1;

struct RendererFunctions
{
    // RendererInterfaceVersion of the library's build: a program uses no library of another.
    int version;
    // The PDF of one US Letter page with 0.25-inch margins holding page, in bytes: false
    // when no page could be made.
    bool (*pagePdf)(const Page &page, std::string &bytes);
};

// The library's one exported function, by the name dlsym finds it. fatal is called with
// Qt's message before Qt ends the program on a fatal error; Qt's other notices are no
// message of the program and are dropped.
using RendererEntry = const RendererFunctions *(*)(void (*fatal)(const char *message));
inline constexpr const char *RendererEntryName = "TolvaneRendererFunctions";
