// Runs the program's start-up and the bare baseline as whole processes, alternating, and
// reports the median wall time of each and their ratio.
//   startup_bench [RUNS]     RUNS of each, at least 31 (default 41)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/wholerun.h"

int main(int argc, char **argv)
{
    const int runs = std::max(31, argc > 1 ? std::atoi(argv[1]) : 41);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // One run of each first, unmeasured, so both start from a warm disk cache.
    runOnce({ TOLVANE_START });
    runOnce({ BARE_START });

    std::vector<double> program, bare;
    for (int i = 0; i < runs; ++i) {
        const double a = runOnce({ i % 2 ? BARE_START : TOLVANE_START });
        const double b = runOnce({ i % 2 ? TOLVANE_START : BARE_START });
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
