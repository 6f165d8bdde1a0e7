// The list file's name for arbitrary paths: never the document's own name (in any letter
// case), always in the document's directory, always ending in "pfl".

#include <cstdint>
#include <cstring>
#include <string>

#include "core/files/file.h"
#include "fuzz/fuzzsupport.h"

namespace {

bool sameIgnoringCase(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; };
        if (fold(a[k]) != fold(b[k]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // File is given a C string: a path ends at its first NUL.
    const std::string path(reinterpret_cast<const char *>(data),
                           strnlen(reinterpret_cast<const char *>(data), size));
    const std::string list = ListFileName(path);

    fuzzCheck(list != path, "a list file takes its document's name");
    fuzzCheck(!sameIgnoringCase(list, path), "a list file takes its document's name in other case");
    fuzzCheck(list.size() >= 3 && list.compare(list.size() - 3, 3, "pfl") == 0,
              "a list file's name does not end in pfl");
    fuzzCheck(std::memchr(list.data(), '\0', list.size()) == nullptr,
              "a list file name holds a NUL");
    const std::size_t slash = path.rfind('/');
    const std::size_t directory = slash == std::string::npos ? 0 : slash + 1;
    fuzzCheck(list.compare(0, directory, path, 0, directory) == 0
                      && list.find('/', directory) == std::string::npos,
              "a list file lies outside its document's directory");
    fuzzCheck(list.size() <= path.size() + 4, "a list file's name grew more than \".pfl\"");
    return 0;
}
