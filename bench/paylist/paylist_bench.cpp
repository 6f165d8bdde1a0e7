// The pay file list dialog in a big folder: how long it takes to open (its rules alone, and
// the real dialog shown on the offscreen platform) beside just listing the folder's names
// and sorting them, and the ratio of the two. The figure to meet: the dialog opens in at
// most twice the time of listing and sorting. On a shared machine, run it with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true: the ratios are then
// those of the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QListWidget>

#include "core/asker.h"
#include "core/files/paylist.h"
#include "core/include/global.h"
#include "dialogs/paylistdialog.h"
#include "resources/dialogs.h"

namespace {

class SilentAsker final : public Asker
{
    Answer answer(const Message &message) override { return dismissed(message.buttons); }
};

// The scratch folder of the benchmark's folders, made on first use; main removes it.
std::string scratchFolder;

const std::string &scratch()
{
    if (scratchFolder.empty()) {
        std::string pattern =
                (std::filesystem::temp_directory_path() / "tolvane-listbench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        scratchFolder = pattern;
    }
    return scratchFolder;
}

// A folder of count pay files with names in mixed case, made once, and a few subfolders.
const std::string &payFolder(int count)
{
    static std::map<int, std::string> folders;
    std::string &folder = folders[count];
    if (!folder.empty())
        return folder;
    folder = scratch() + "/" + std::to_string(count);
    std::filesystem::create_directories(folder);
    unsigned seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    constexpr char payBytes[] = "tolvane  40.000000 12.500000 ";
    for (int k = 0; k < count; ++k) {
        char name[32];
        char letters[7];
        for (char &c : letters)
            c = static_cast<char>((next() % 2 ? 'A' : 'a') + next() % 26);
        letters[6] = '\0';
        std::snprintf(name, sizeof name, "%s%05d.%s", letters, k, next() % 2 ? "PT7" : "pt7");
        const int fd = open((folder + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, payBytes, sizeof payBytes - 1) < 0)
            std::abort();
        close(fd);
    }
    for (int k = 0; k < 10; ++k)
        std::filesystem::create_directory(folder + "/SUB" + std::to_string(k));
    return folder;
}

void enter(const std::string &folder)
{
    if (chdir(folder.c_str()) != 0)
        std::abort();
}

// A list of twelve pay files, as a W-2 form of a year holds.
void twelveListed()
{
    for (int k = 0; k < 12; ++k)
        std::snprintf(FLDB.FileList[k], sizeof FLDB.FileList[k], "MONTH%02d.PT7", k + 1);
    FLDB.FileList[12][0] = '\0';
}

// The least any file box needs: the folder's names, read and sorted.
void BM_ListAndSortNames(benchmark::State &state)
{
    enter(payFolder(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        std::vector<std::string> names;
        DIR *dir = opendir(".");
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        }
        closedir(dir);
        std::sort(names.begin(), names.end());
        benchmark::DoNotOptimize(names.data());
    }
}

// The dialog's rules as the dialog starts: both boxes filled, the list taken over.
void BM_ListModelOpen(benchmark::State &state)
{
    enter(payFolder(static_cast<int>(state.range(0))));
    twelveListed();
    SilentAsker ask;
    for (auto _ : state) {
        PayListModel model(&TFADDialogTransferBuffer, &FLDB, ask);
        model.UpdateFLDL(1);
        benchmark::DoNotOptimize(model.fileBox().count());
    }
}

// The real dialog, built, filled and shown until its first frame is painted. Closing it is
// not part of opening it: it is measured on its own below.
void BM_ListDialogOpen(benchmark::State &state)
{
    enter(payFolder(static_cast<int>(state.range(0))));
    twelveListed();
    SilentAsker ask;
    for (auto _ : state) {
        auto dialog = std::make_unique<TFADDialog>(nullptr, &TFADDialogTransferBuffer, &FLDB,
                                                   *FindDialog(FileListDialogId), ask);
        dialog->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog->ptListBox1->count());
        state.PauseTiming();
        dialog.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The dialog closed and destroyed, with all its entries.
void BM_ListDialogClose(benchmark::State &state)
{
    enter(payFolder(static_cast<int>(state.range(0))));
    twelveListed();
    SilentAsker ask;
    for (auto _ : state) {
        state.PauseTiming();
        auto dialog = std::make_unique<TFADDialog>(nullptr, &TFADDialogTransferBuffer, &FLDB,
                                                   *FindDialog(FileListDialogId), ask);
        dialog->show();
        QApplication::processEvents();
        state.ResumeTiming();
        dialog->reject();
        dialog.reset();
        QApplication::processEvents();
    }
}

// ADD of a file and DELETE of it again in the open dialog: neither reads the folder.
void BM_ListDialogAddDelete(benchmark::State &state)
{
    enter(payFolder(static_cast<int>(state.range(0))));
    twelveListed();
    SilentAsker ask;
    TFADDialog dialog(nullptr, &TFADDialogTransferBuffer, &FLDB, *FindDialog(FileListDialogId),
                      ask);
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QListWidgetItem *file = dialog.ptListBox1->item(dialog.ptListBox1->count() / 2);
        dialog.ptListBox1->setCurrentItem(file);
        dialog.AddToFileList();
        const QList<QListWidgetItem *> added =
                dialog.ptListBox3->findItems(file->text(), Qt::MatchExactly);
        if (added.size() != 1) {
            state.SkipWithError("ADD did not list the file");
            break;
        }
        dialog.ptListBox3->setCurrentItem(added.first());
        dialog.DeleteFromFileList();
        QApplication::processEvents();
    }
    if (dialog.ptListBox3->count() != 12)
        state.SkipWithError("the list did not come back to its twelve files");
}

constexpr int sizes[] = { 10'000, 100'000 };

void folderSizes(benchmark::internal::Benchmark *b)
{
    for (int n : sizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ListAndSortNames)->Apply(folderSizes);
BENCHMARK(BM_ListModelOpen)->Apply(folderSizes);
BENCHMARK(BM_ListDialogOpen)->Apply(folderSizes);
BENCHMARK(BM_ListDialogClose)->Apply(folderSizes);
BENCHMARK(BM_ListDialogAddDelete)->Apply(folderSizes);

// The console report, keeping each run's real time for the ratios printed at the end: with
// --benchmark_repetitions, the ratio of the medians.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    // The median real time of the runs of name, 0 when there were none.
    double median(const std::string &name) const
    {
        if (const auto reported = m_medians.find(name); reported != m_medians.end())
            return reported->second;
        const auto found = m_times.find(name);
        if (found == m_times.end())
            return 0;
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const std::size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!scratchFolder.empty()) {
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::filesystem::remove_all(scratchFolder);
    }

    for (int n : sizes) {
        const std::string arg = "/" + std::to_string(n) + "/real_time";
        const double base = reporter.median("BM_ListAndSortNames" + arg);
        if (base <= 0)
            continue;
        std::printf("%d files: listing and sorting %.1f ms\n", n, base);
        for (const char *open : { "BM_ListModelOpen", "BM_ListDialogOpen", "BM_ListDialogClose" }) {
            const double time = reporter.median(open + arg);
            if (time > 0)
                std::printf("%d files: %s %.1f ms, %.2f times the listing\n", n, open, time,
                            time / base);
        }
    }
    return 0;
}
