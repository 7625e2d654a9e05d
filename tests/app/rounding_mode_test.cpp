// The program's own rounding-mode functions (src/rounding_mode.cpp), linked into this test in
// place of the maths library's: each mode set is the one read back, and it rules SSE arithmetic.
#include <gtest/gtest.h>

#include <cfenv>

namespace kelvra::test {
namespace {

double third(double numerator) {
    volatile double n = numerator;  // computed at run time, in the mode set
    return n / 3.0;
}

TEST(RoundingMode, EachModeSetIsReadBackAndRoundsArithmetic) {
    const int saved = std::fegetround();
    for (const int mode : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(std::fesetround(mode), 0);
        EXPECT_EQ(std::fegetround(), mode);
    }
    std::fesetround(FE_UPWARD);
    const double up = third(1.0);
    std::fesetround(FE_DOWNWARD);
    const double down = third(1.0);
    const double toward_zero = (std::fesetround(FE_TOWARDZERO), third(-1.0));
    std::fesetround(FE_DOWNWARD);
    EXPECT_LT(down, up);
    EXPECT_LT(third(-1.0), toward_zero);
    EXPECT_NE(std::fesetround(FE_TONEAREST | 0x1), 0);  // not a mode: refused, mode kept
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    std::fesetround(saved);
}

}  // namespace
}  // namespace kelvra::test
