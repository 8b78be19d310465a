#include "display/MainDisplay.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PointCount, ExtendedQuotientRoundedHalfToEvenAndSaturated)
{
    const struct { double total, step; int32_t points; } cases[] = {
        {10, 0.01, 1001},
        {3600, 0.005, 720001},
        {1, 0.1, 11},
        {3, 0.016, 188},     // a double quotient would round to 189
        {0.36, 0.01, 37},
        {5, 2, 3},           // 2.5 rounds to the even 2
        {7, 2, 5},           // 3.5 to the even 4
        {3600, 1e-300, std::numeric_limits<int32_t>::max()},  // a step from a strange file
        {3600, 0.0, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PointCount(c.total, c.step), c.points) << c.total << " / " << c.step;
}
