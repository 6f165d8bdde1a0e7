// The cost of the rules and of the document files, each beside the cost of just reading the
// same bytes from the same files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/asker.h"
#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"

namespace {

// Answers Cancel to each message at once, so a benchmark run never waits for a person.
class SilentAsker final : public Asker
{
public:
    Answer answer(const Message &) override { return Answer::Cancel; }
};

// A scratch folder for the benchmark's files, removed at exit.
const std::string &scratch()
{
    // The initializer runs on the first call only, so the benchmarks all share one folder and can
    // find each other's files by name.
    static const std::string dir = [] {
        std::string pattern =
                (std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer;
        // pattern holds the real folder name afterwards.
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(scratch()); });
        return pattern;
    }();
    return dir;
}

// Sets only the fourteen input texts. A caller that needs numbers must then run
// UpdateVariables(VariablesFromInputs) and Calc, in that order.
void workedExample()
{
    ResetGlobals();
    const char *texts[14] = {
        "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0", "1"
    };
    for (int i = 0; i < 14; ++i)
        std::strcpy(TMainDlgTransferBuffer.Edit[i], texts[i]);
}

// Counts the bytes of a file by reading it in blocks of up to 4096: a file of 10000 bytes normally
// takes reads of 4096, 4096 and 1808, and a fourth that returns 0 ends the loop. A file that
// cannot be opened gives 0, not an error.
std::size_t rawRead(const std::string &path)
{
    char buffer[4096];
    const int fd = open(path.c_str(), O_RDONLY);
    std::size_t total = 0;
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        total += static_cast<std::size_t>(n);
    close(fd);
    return total;
}

// The texts are set once, outside the timing. Each iteration then pays for the whole round: texts
// to variables, the calculation, and results back to texts.
void BM_CalcWithTexts(benchmark::State &state)
{
    workedExample();
    for (auto _ : state) {
        UpdateVariables(VariablesFromInputs);
        Calc();
        UpdateBuffer(BufferResults);
        benchmark::DoNotOptimize(TMainDlgTransferBuffer);
    }
}
BENCHMARK(BM_CalcWithTexts);

void BM_PayFileWrite(benchmark::State &state)
{
    workedExample();
    UpdateVariables(VariablesFromInputs);
    Calc();
    SilentAsker ask;
    const std::string path = scratch() + "/w.PT7";
    for (auto _ : state)
        benchmark::DoNotOptimize(File(FileSave, path.c_str(), PayDocumentKind, ask));
}
BENCHMARK(BM_PayFileWrite);

// The file is saved before the loop, so only opening it is timed. It also stays in the scratch
// folder for BM_PayFileRawRead.
void BM_PayFileRead(benchmark::State &state)
{
    SilentAsker ask;
    const std::string path = scratch() + "/r.PT7";
    workedExample();
    UpdateVariables(VariablesFromInputs);
    Calc();
    File(FileSave, path.c_str(), PayDocumentKind, ask);
    for (auto _ : state)
        benchmark::DoNotOptimize(File(FileOpen, path.c_str(), PayDocumentKind, ask));
}
BENCHMARK(BM_PayFileRead);

// Makes no file of its own: BM_PayFileRead must have run earlier in the same process, or rawRead
// has nothing to count.
void BM_PayFileRawRead(benchmark::State &state)
{
    const std::string path = scratch() + "/r.PT7";
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(path));
}
BENCHMARK(BM_PayFileRawRead);

void fillW2()
{
    ResetGlobals();
    // Each field is filled to half its width, rounded down: a width of 11 gets five letters.
    for (const W2Field &f : W2Fields)
        std::memset(W2FieldText(TW2TransferBuffer, f), 'x', static_cast<std::size_t>(f.width) / 2);
    for (int k = 0; k < 12; ++k)
        std::snprintf(FLDB.FileList[k], 81, "MONTH%02d.PT7", k + 1);
}

void BM_W2FileWrite(benchmark::State &state)
{
    fillW2();
    SilentAsker ask;
    const std::string path = scratch() + "/w2.PT7";
    for (auto _ : state)
        benchmark::DoNotOptimize(File(FileSave, path.c_str(), W2DocumentKind, ask));
}
BENCHMARK(BM_W2FileWrite);

void BM_W2FileRead(benchmark::State &state)
{
    fillW2();
    SilentAsker ask;
    const std::string path = scratch() + "/w2r.PT7";
    File(FileSave, path.c_str(), W2DocumentKind, ask);
    for (auto _ : state)
        benchmark::DoNotOptimize(File(FileOpen, path.c_str(), PayDocumentKind, ask));
}
BENCHMARK(BM_W2FileRead);

// Reads the form and its list file, both under the name BM_W2FileRead saves to, so that benchmark
// has to run first.
void BM_W2FileRawRead(benchmark::State &state)
{
    const std::string path = scratch() + "/w2r.PT7";
    const std::string list = scratch() + "/w2r.pfl";
    for (auto _ : state)
        benchmark::DoNotOptimize(rawRead(path) + rawRead(list));
}
BENCHMARK(BM_W2FileRawRead);

// Saves p0.PT7 to p99.PT7, which differ in their first input, 10 up to 109. The worked example is
// set afresh for each file, so nothing carries over from the one before.
std::vector<std::string> hundredPayFiles()
{
    SilentAsker ask;
    std::vector<std::string> names;
    for (int k = 0; k < 100; ++k) {
        workedExample();
        std::snprintf(TMainDlgTransferBuffer.Edit[0], 10, "%d", 10 + k);
        UpdateVariables(VariablesFromInputs);
        Calc();
        names.push_back(scratch() + "/p" + std::to_string(k) + ".PT7");
        File(FileSave, names.back().c_str(), PayDocumentKind, ask);
    }
    return names;
}

void BM_CalcW2Over100Files(benchmark::State &state)
{
    // The library may call this function several times while it settles on an iteration count, and
    // the files are written again each time, but outside the timed loop.
    const std::vector<std::string> names = hundredPayFiles();
    SilentAsker ask;
    for (auto _ : state) {
        SumPayFiles(names, ask);
        WriteW2Totals();
        benchmark::DoNotOptimize(TGross);
    }
}
BENCHMARK(BM_CalcW2Over100Files);

void BM_RawReadOf100Files(benchmark::State &state)
{
    const std::vector<std::string> names = hundredPayFiles();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string &name : names)
            total += rawRead(name);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RawReadOf100Files);

} // namespace

// Benchmarks run in the order they are registered above unless told otherwise, which puts each raw
// read after the benchmark whose file it uses.
BENCHMARK_MAIN();
