// Arbitrary bytes read as a pay file through File, and through the W-2 totals' reader.

#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/files/file.h"
#include "fuzz/fuzzsupport.h"

namespace {

// Checks two readers, File and ReadPayFile, against a model built here from the same bytes. Each
// reader works on globals that outlive an input (V, the W-2 record and the file list), so the fill
// functions give these known contents before each call, and the kept functions and the loops over
// V then show what was touched. The file's first word selects which changes are allowed. The
// directory is a function static, made on first use and shared by later inputs.
FuzzDir &dir()
{
    static FuzzDir d;
    return d;
}

void fillValues()
{
    // A quarter is exact in binary, so the checks below can compare with == and need no tolerance.
    for (int i = 0; i < PayVariableCount; ++i)
        V[i] = i + 0.25;
}

void fillList()
{
    // Clearing everything first leaves entry 2 empty, which listKept takes as the sign that no
    // name was added.
    std::memset(&FLDB, 0, sizeof FLDB);
    std::strcpy(FLDB.FileList[0], "jan.pt7");
    std::strcpy(FLDB.FileList[1], "feb.pt7");
}

bool listKept()
{
    return std::strcmp(FLDB.FileList[0], "jan.pt7") == 0
            && std::strcmp(FLDB.FileList[1], "feb.pt7") == 0 && FLDB.FileList[2][0] == '\0';
}

bool recordKept()
{
    // Only the columns that W2Fields describes are compared.
    for (const W2Field &field : W2Fields) {
        const char *text = W2FieldText(TW2TransferBuffer, field);
        for (int k = 0; k < field.width; ++k)
            if (text[k] != 'Q')
                return false;
    }
    return true;
}

// The pay file's values as "%lf" reads them in turn: a token that is no number ends the
// reading, one that reads as infinite or NaN is stored as 0.
void expectedValues(const std::string &text, std::size_t position, double (&out)[PayVariableCount])
{
    // Values the text does not reach must keep what fillValues stored. After the magic word, "3
    // inf x" gives 3, then 0, and leaves 2.25 onwards.
    for (int i = 0; i < PayVariableCount; ++i)
        out[i] = i + 0.25;
    const char *p = text.c_str() + position;
    for (double &v : out) {
        char *end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p)
            return;
        v = std::isfinite(value) ? value : 0.0;
        p = end;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The copy ends in a NUL, which strtod needs and the raw input does not promise.
    const std::string text(reinterpret_cast<const char *>(data), size);
    dir().put("doc.pt7", data, size);
    const std::string path = dir().path("doc.pt7");

    std::size_t end = 0;
    const std::string word = referenceFirstWord(data, size, end);

    fillValues();
    fillRecord('Q');
    fillList();
    RecordingAsker ask;
    const int result = File(FileOpen, path.c_str(), PayDocumentKind, ask);
    checkAll();

    double expected[PayVariableCount];
    expectedValues(text, end, expected);
    if (word == "tolvane") {
        fuzzCheck(result == PayFileRead && ask.shown.empty(), "a pay file was not read as one");
        // Comparing bytes also tells -0.0 from 0.0, which == would not.
        fuzzCheck(std::memcmp(V, expected, sizeof V) == 0, "a pay file's values read wrong");
    } else if (word == "tolvanew2") {
        fuzzCheck(result == W2FileRead && ask.shown.empty(), "a W-2 file was not read as one");
    } else {
        fuzzCheck(result == 0, "a file without a magic word was read");
        fuzzCheck(ask.shown.size() == 1 && ask.shown[0] == MsgNotTolvane,
                  "a file without a magic word was not refused with its message");
        fuzzCheck(recordKept() && listKept(), "a refused file changed the W-2 record or list");
    }
    if (word != "tolvane") {
        for (int i = 0; i < PayVariableCount; ++i)
            fuzzCheck(V[i] == i + 0.25, "a file that is no pay file changed V");
    }
    if (word != "tolvanew2")
        fuzzCheck(recordKept() && listKept(), "a file that is no W-2 file changed the record");

    // The W-2 totals' reader reads a pay file exactly as File does and leaves anything else.
    const std::vector<double> byFile(V, V + PayVariableCount);
    // Without this refill, values left by File could pass for ones ReadPayFile read.
    fillValues();
    fillRecord('Q');
    fillList();
    RecordingAsker totals;
    const int payResult = ReadPayFile(path.c_str(), totals);
    checkAll();
    // This holds for a W-2 file too: its kind must be reported, though the next check demands an
    // untouched record.
    fuzzCheck(payResult == result, "the W-2 totals' reader disagrees with File on the kind");
    fuzzCheck(recordKept() && listKept(), "the W-2 totals' reader changed the record or list");
    if (word == "tolvane")
        fuzzCheck(std::memcmp(V, byFile.data(), sizeof V) == 0,
                  "the W-2 totals' reader read other values than File");
    else
        for (int i = 0; i < PayVariableCount; ++i)
            fuzzCheck(V[i] == i + 0.25, "the W-2 totals' reader changed V for no pay file");
    return 0;
}
