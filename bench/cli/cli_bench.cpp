// Runs tolvane-cli calc on the worked example and programs that do nothing as whole
// processes, alternating, and reports the median wall time of each and the ratio of calc's
// to the C program's. The goal is a ratio of at most 2.5.
//   cli_bench [RUNS]     RUNS of each, at least 31 (default 201)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/wholerun.h"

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
