// Runs tolvane-cli as a whole program on registers and batches of growing size and reports
// the wall time and the peak resident memory of each run, then a batch of 10,000 rows against
// 100 single runs of calc.
//   register_bench [FILES]     the largest register and batch (default 10000; at least 1000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/file.h"

extern char **environ;

namespace {

struct Run
{
    double ms = -1; // negative when the run failed
    long peakKiB = 0;
};

// One run of tolvane-cli in folder with args, its standard input from input (none: /dev/null)
// and its output thrown away.
Run runCli(const std::string &folder, const std::vector<std::string> &args,
           const std::string &input = "/dev/null")
{
    std::vector<char *> argv = { const_cast<char *>(TOLVANE_CLI) };
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string here = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, TOLVANE_CLI, &actions, nullptr, argv.data(), environ);
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    Run run;
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.ms = std::chrono::duration<double, std::milli>(end - start).count();
    run.peakKiB = usage.ru_maxrss;
    return run;
}

// The best of a few runs: the machine is shared, and the least disturbed run is the truest.
Run best(int times, const std::string &folder, const std::vector<std::string> &args,
         const std::string &input = "/dev/null")
{
    Run fastest;
    for (int k = 0; k < times; ++k) {
        const Run run = runCli(folder, args, input);
        if (run.ms < 0)
            return run;
        if (fastest.ms < 0 || run.ms < fastest.ms)
            fastest = run;
    }
    return fastest;
}

// The texts of paycheck k: hours, a wage and rates that vary from row to row.
std::vector<std::string> texts(int k)
{
    return { std::to_string(30 + k % 15),
             std::to_string(k % 6),
             std::to_string(k % 3 * 4),
             "0",
             std::to_string(9 + k % 20) + "." + std::to_string(10 + k % 90),
             "0",
             std::to_string(1 + k % 2),
             std::to_string(k % 5),
             "0",
             "0",
             "3",
             "1",
             "0",
             std::to_string(1 + k % 3) };
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char **argv)
{
    const int most = std::max(1000, argc > 1 ? std::atoi(argv[1]) : 10000);
    char scratch[] = "/tmp/register-bench-XXXXXX";
    if (!mkdtemp(scratch)) {
        std::perror("register_bench");
        return 1;
    }
    const std::string folder = scratch;

    // Pay files of the texts' values (the register reads what a file holds, computed or not)
    // and a list file naming the first n of them.
    std::string list;
    std::string csv = "straight_hours,overtime_hours,holiday_hours,sick_hours,hourly_wage,"
                      "shift_differential_pct,filing_status,allowances,nontaxable_deduction,"
                      "nontaxable_deduction_pct,state_tax_pct,local_tax_pct,taxable_deduction,"
                      "pay_period,other_pay\n";
    std::vector<int> sizes;
    for (int n = 1000; n < most; n *= 10)
        sizes.push_back(n);
    sizes.push_back(most);
    for (int k = 0; k < most; ++k) {
        double values[29] = {};
        const std::vector<std::string> t = texts(k);
        std::string row;
        for (int i = 0; i < 14; ++i) {
            values[i] = std::strtod(t[static_cast<std::size_t>(i)].c_str(), nullptr);
            row += t[static_cast<std::size_t>(i)] + ",";
        }
        csv += row + (k % 4 == 0 ? "25.50" : "") + "\n";
        const std::string name = "p" + std::to_string(k) + ".PT7";
        writeFile(folder + "/" + name, PayFileBytes(values));
        list += name + " ";
        if (std::find(sizes.begin(), sizes.end(), k + 1) != sizes.end()) {
            writeFile(folder + "/" + std::to_string(k + 1) + ".pfl", list);
            writeFile(folder + "/" + std::to_string(k + 1) + ".csv", csv);
        }
    }

    std::printf("register of n pay files (best of 3 runs)\n");
    std::printf("format\tfiles\ttime\tpeak memory\n");
    int failed = 0;
    for (const char *format : { "--csv", "--json", "--pdf" }) {
        for (int n : sizes) {
            std::vector<std::string> args = { "register", format };
            if (std::string(format) == "--pdf")
                args.push_back("r.pdf");
            args.insert(args.end(), { "--list", std::to_string(n) + ".pfl" });
            const Run run = best(3, folder, args);
            failed += run.ms < 0;
            std::printf("%s\t%d\t%.1f ms\t%ld KiB\n", format + 2, n, run.ms, run.peakKiB);
        }
    }

    std::printf("\ncalc --batch of n rows (best of 3 runs)\n");
    std::printf("rows\ttime\tpeak memory\n");
    for (int n : sizes) {
        const Run run = best(3, folder, { "calc", "--batch", std::to_string(n) + ".csv" });
        failed += run.ms < 0;
        std::printf("%d\t%.1f ms\t%ld KiB\n", n, run.ms, run.peakKiB);
    }

    // The promise: 10,000 rows in one batch cost less than 100 runs of calc, one a paycheck.
    std::string tenThousand = csv.substr(0, csv.find('\n') + 1);
    for (int k = 0, have = 0; have < 10000; k = (k + 1) % most, ++have) {
        const std::vector<std::string> t = texts(k);
        std::string row;
        for (const std::string &text : t)
            row += text + ",";
        tenThousand += row + "\n";
    }
    writeFile(folder + "/10000.rows", tenThousand);
    const Run batch = best(3, folder, { "calc", "--batch", "10000.rows" });
    double singles = 0;
    for (int k = 0; k < 100 && singles >= 0; ++k) {
        std::vector<std::string> args = { "calc" };
        const std::vector<std::string> t = texts(k);
        args.insert(args.end(), t.begin(), t.end());
        const Run one = runCli(folder, args);
        singles = one.ms < 0 ? -1 : singles + one.ms;
    }
    failed += batch.ms < 0 || singles < 0;
    std::printf("\nbatch of 10000 rows\t%.1f ms\n100 single calc runs\t%.1f ms\nratio\t%.3f\n",
                batch.ms, singles, batch.ms / singles);

    std::filesystem::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "register_bench: %d runs failed\n", failed);
        return 1;
    }
    return 0;
}
