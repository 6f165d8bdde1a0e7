// The long session of the soak test as a whole program run, without sanitizers: the time of
// each round and the resident memory after it. A session that keeps what it no longer needs
// grows round by round; the figure to meet is the last round within 1 MiB of the second (the
// first round loads fonts, the printer and the dialogs' first use).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <malloc.h>

#include <QApplication>

#include "tests/soak/soak.h"

namespace {

// VmRSS of this process in KiB, 0 when it cannot be read.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return 0;
}

int argument(int argc, char **argv, int index, int fallback)
{
    const int n = index < argc ? std::atoi(argv[index]) : 0;
    return n > 0 ? n : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argument(argc, argv, 1, 12);
    const int commands = argument(argc, argv, 2, 1000);
    if (rounds < 2) {
        std::fprintf(stderr, "usage: soak_bench [ROUNDS (2 or more) [COMMANDS A ROUND]]\n");
        return 2;
    }

    const long start = residentKiB();
    // The heap in use beside the resident memory tells growth from a fragmented heap.
    std::printf("%-6s %9s %9s %12s %12s\n", "round", "commands", "ms", "VmRSS KiB", "heap KiB");
    std::printf("%-6s %9d %9s %12ld %12zu\n", "start", 0, "", start, mallinfo2().uordblks / 1024);
    long second = 0;
    long last = 0;
    {
        Soak soak;
        for (int round = 1; round <= rounds; ++round) {
            const auto begin = std::chrono::steady_clock::now();
            soak.runRound(commands);
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - begin)
                                    .count();
            last = residentKiB();
            if (round == 2)
                second = last;
            std::printf("%-6d %9ld %9lld %12ld %12zu\n", round, soak.counts().commands,
                        static_cast<long long>(ms), last, mallinfo2().uordblks / 1024);
            std::fflush(stdout);
        }
        for (const std::string &failure : soak.failures())
            std::fprintf(stderr, "%s\n", failure.c_str());
        if (!soak.failures().empty())
            return 1;
    }
    const long growth = last - second;
    std::printf("after round %d: %+ld KiB against round 2 (figure: within 1024 KiB): %s\n", rounds,
                growth, growth <= 1024 ? "met" : "NOT MET");
    return growth <= 1024 ? 0 : 1;
}
