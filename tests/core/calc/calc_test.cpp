#include "tests/core/support.h"

#include "core/calc/calc.h"
#include "core/include/global.h"

TEST_F(CoreTest, WorkedExampleGivesTheWorkedFigures)
{
    const double inputs[14] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };
    std::copy(std::begin(inputs), std::end(inputs), V);
    Calc();
    EXPECT_EQ(V[24], 475.0);
    EXPECT_DOUBLE_EQ(V[25], 363.2685);
}
