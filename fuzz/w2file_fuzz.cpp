// Arbitrary bytes read as a W-2 file through File: every field takes exactly the characters
// of its columns, a field cut short by the end of the file keeps the rest of its old text.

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    dir().put("form.w2", data, size);
    const std::string path = dir().path("form.w2");

    std::size_t end = 0;
    const bool isW2 = referenceFirstWord(data, size, end) == "tolvanew2";

    for (int i = 0; i < PayVariableCount; ++i)
        V[i] = -i;
    fillRecord('Q');
    std::memset(&FLDB, 0, sizeof FLDB);
    std::strcpy(FLDB.FileList[0], "kept.pt7");

    RecordingAsker ask;
    const int result = File(FileOpen, path.c_str(), PayDocumentKind, ask);
    checkAll();
    fuzzCheck(std::strcmp(FLDB.FileList[0], "kept.pt7") == 0 && FLDB.FileList[1][0] == '\0',
              "a W-2 file without a list file changed the list");
    if (!isW2)
        return 0;

    fuzzCheck(result == W2FileRead && ask.shown.empty(), "a W-2 file was not read as one");
    for (int i = 0; i < PayVariableCount; ++i)
        fuzzCheck(V[i] == -i, "reading a W-2 file changed V");
    // One character behind the magic word, then the fields' columns in record order.
    std::size_t column = end + 1;
    for (const W2Field &field : W2Fields) {
        const char *text = W2FieldText(TW2TransferBuffer, field);
        for (int k = 0; k < field.width; ++k, ++column) {
            const char expected = column < size ? static_cast<char>(data[column]) : 'Q';
            fuzzCheck(text[k] == expected, "a W-2 field does not hold its columns");
        }
    }

    // Written again, a record read from a whole file gives the same characters.
    // The magic word at the very start ends at column 9.
    if (end + 1 + 450 <= size && end == 9) {
        const std::string again = W2FileBytes(TW2TransferBuffer);
        std::string original(reinterpret_cast<const char *>(data), 460);
        // A NUL inside a field ends its text; the writer fills the rest of the width.
        bool hasNul = std::memchr(original.data() + 10, '\0', 450) != nullptr;
        if (!hasNul && data[9] == ' ')
            fuzzCheck(again == original, "a W-2 record read and written again changed");
        fuzzCheck(again.size() == 460, "a W-2 file is not 460 characters");
    }
    return 0;
}
