// Runs the program's start-up and the bare baseline as whole processes, alternating, and
// reports the median wall time of each and their ratio.
//   startup_bench [RUNS]     RUNS of each, at least 31 (default 41)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Wall time of one run in milliseconds, or a negative value when it failed.
double runOnce(const char *program)
{
    char *argv[] = { const_cast<char *>(program), nullptr };
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = std::max(31, argc > 1 ? std::atoi(argv[1]) : 41);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // One run of each first, unmeasured, so both start from a warm disk cache.
    runOnce(TOLVANE_START);
    runOnce(BARE_START);

    std::vector<double> program, bare;
    for (int i = 0; i < runs; ++i) {
        const double a = runOnce(i % 2 ? BARE_START : TOLVANE_START);
        const double b = runOnce(i % 2 ? TOLVANE_START : BARE_START);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "startup_bench: a run failed\n");
            return 1;
        }
        (i % 2 ? bare : program).push_back(a);
        (i % 2 ? program : bare).push_back(b);
    }
    const double p = median(program), q = median(bare);
    std::printf("platform\t%s\nruns\t%d each, alternating\n", std::getenv("QT_QPA_PLATFORM"), runs);
    std::printf("tolvane median\t%.1f ms\nbaseline median\t%.1f ms\nratio\t%.3f\n", p, q, p / q);
    return 0;
}
