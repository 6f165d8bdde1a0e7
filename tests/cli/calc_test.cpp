/*
 * Runs calc once with fourteen positional values and checks the exit status and the net pay line.
 */
#include "tests/cli/run.h"
#include "tests/core/support.h"

TEST(CliCalc, WorkedExampleExitsZero)
{
    const CliRun run = runCli({ "calc", "40", "5", "0", "0", "10", "0", "1", "1", "0", "0", "3",
                                "1", "0", "1" });
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Net Pay\t363.26\n"), std::string::npos);
}
