#include "cli/renderer.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/text.h"

namespace {

// Qt's last words before it ends the program.
void printFatal(const char *message)
{
    std::fprintf(stderr, "tolvane-cli: %s\n", terminalText(message).c_str());
}

// The folder of the running program, found through the kernel rather than argv[0] or the
// environment, so nothing the caller passes picks the library.
std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string program(path, static_cast<std::size_t>(n));
    return program.substr(0, program.rfind('/') + 1);
}

const RendererFunctions *load(std::string &reason)
{
    const std::string folder = programFolder();
    if (folder.empty()) {
        reason = "cannot find the program's own folder";
        return nullptr;
    }
    // In the build the library lies beside the program; installed, in the private folder.
    const std::vector<std::string> places = { folder + TOLVANE_RENDERER_NAME,
                                              folder + TOLVANE_RENDERER_INSTALLED };
    void *library = nullptr;
    for (const std::string &place : places) {
        if (access(place.c_str(), F_OK) != 0)
            continue;
        library = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            reason = dlerror();
            return nullptr;
        }
        break;
    }
    if (!library) {
        reason = "the renderer " + places.back() + " is not there";
        return nullptr;
    }
    const auto entry = reinterpret_cast<RendererEntry>(dlsym(library, RendererEntryName));
    const RendererFunctions *functions = entry ? entry(printFatal) : nullptr;
    if (!functions || functions->version != RendererInterfaceVersion) {
        reason = "the renderer is of another build";
        return nullptr;
    }
    return functions;
}

} // namespace

const RendererFunctions *RendererLibrary(std::string &reason)
{
    static std::string why;
    static const RendererFunctions *const functions = load(why);
    reason = why;
    return functions;
}
