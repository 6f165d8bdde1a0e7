// Runs tolvane-cli calc on the worked example and programs that do nothing as whole
// processes, alternating, and reports the median wall time of each and the ratio of calc's
// to the C program's. The goal is a ratio of at most 2.5.
//   cli_bench [RUNS]     RUNS of each, at least 31 (default 201)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Wall time of one run in milliseconds, or a negative value when it failed.
double runOnce(const std::vector<const char *> &args)
{
    std::vector<char *> argv;
    for (const char *arg : args)
        argv.push_back(const_cast<char *>(arg));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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
    const int runs = std::max(31, argc > 1 ? std::atoi(argv[1]) : 201);
    const std::vector<std::vector<const char *>> programs = {
        { TOLVANE_CLI, "calc", "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3", "1", "0",
          "1" },
        { NOTHING_C },
        { NOTHING_CXX },
    };

    // One run of each first, unmeasured, so all start from a warm disk cache.
    for (const auto &program : programs)
        if (runOnce(program) < 0) {
            std::fprintf(stderr, "cli_bench: %s failed\n", program.front());
            return 1;
        }

    // Each round runs every program once, starting one further along each time.
    std::vector<std::vector<double>> times(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(i)) % programs.size();
            const double t = runOnce(programs[which]);
            if (t < 0) {
                std::fprintf(stderr, "cli_bench: a run of %s failed\n", programs[which].front());
                return 1;
            }
            times[which].push_back(t);
        }
    }
    const double calc = median(times[0]), c = median(times[1]), cxx = median(times[2]);
    std::printf("runs\t%d each, interleaved\n", runs);
    std::printf("tolvane-cli calc median\t%.3f ms\n", calc);
    std::printf("C program doing nothing median\t%.3f ms\n", c);
    std::printf("C++ program doing nothing median\t%.3f ms\n", cxx);
    std::printf("ratio calc / C\t%.2f (goal: at most 2.5)\n", calc / c);
    std::printf("ratio C++ / C\t%.2f\n", cxx / c);
    return 0;
}
