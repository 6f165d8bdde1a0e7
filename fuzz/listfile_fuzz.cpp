// Arbitrary bytes read as the list file beside a W-2 file, through File.

#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/files/file.h"
#include "fuzz/fuzzsupport.h"

namespace {

FuzzDir &dir()
{
    static FuzzDir d;
    return d;
}

// The names a list file holds, taken again from its bytes: the white-space-separated words,
// each up to a NUL in it; a word longer than the 80 characters of an entry, or empty before
// its NUL, is skipped; at most 99. dropped tells whether any word was left out.
std::vector<std::string> expectedNames(const std::uint8_t *data, std::size_t size, bool &dropped)
{
    std::vector<std::string> names;
    dropped = false;
    std::size_t i = 0;
    while (true) {
        while (i < size && std::isspace(data[i]))
            ++i;
        if (i == size)
            break;
        const std::size_t start = i;
        while (i < size && !std::isspace(data[i]))
            ++i;
        std::string word(reinterpret_cast<const char *>(data) + start, i - start);
        word.resize(std::strlen(word.c_str()));
        if (names.size() == 99 || i - start > 80 || word.empty())
            dropped = true;
        else
            names.push_back(word);
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string form = "tolvanew2" + std::string(451, ' ');
    dir().put("form.w2", reinterpret_cast<const std::uint8_t *>(form.data()), form.size());
    dir().put("form.pfl", data, size);
    const std::string path = dir().path("form.w2");

    // Every entry full, so the read must end the list itself.
    for (int k = 0; k < 100; ++k) {
        std::memset(FLDB.FileList[k], 'z', 80);
        FLDB.FileList[k][80] = '\0';
    }
    RecordingAsker ask;
    const int result = File(0, path.c_str(), 1, ask);
    checkAll();
    fuzzCheck(result == 2, "the W-2 file beside the list was not read");
    // A list that lost names says so, once; a whole one says nothing.
    bool dropped = false;
    const std::vector<std::string> names = expectedNames(data, size, dropped);
    const std::vector<std::string> cut = { std::string("form.pfl") + MsgListCut };
    fuzzCheck(ask.shown == (dropped ? cut : std::vector<std::string> {}),
              "a list that lost names was not reported, or a whole one was");

    for (std::size_t k = 0; k < names.size(); ++k) {
        fuzzCheck(std::strlen(FLDB.FileList[k]) == names[k].size()
                          && std::memcmp(FLDB.FileList[k], names[k].data(), names[k].size()) == 0,
                  "a list entry does not hold its name");
        for (std::size_t b = names[k].size(); b < 81; ++b)
            fuzzCheck(FLDB.FileList[k][b] == '\0', "a list entry holds bytes behind its name");
    }
    fuzzCheck(FLDB.FileList[names.size()][0] == '\0', "the list does not end after its names");
    return 0;
}
