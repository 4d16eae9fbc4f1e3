#include "power_loop.h"

namespace {

using namespace power_test;

// The short-cut bases near the largest exponent, where the loop itself runs
// for seconds: one base per test, so that they run side by side.
class PotegaNearLargestExponent : public testing::TestWithParam<std::int32_t> {};

TEST_P(PotegaNearLargestExponent, MatchesTheLiteralLoop) {
    constexpr std::int64_t kLargest = 2147483647;
    const std::int32_t base = GetParam();
    const auto loop = literalLoop(base, kLargest, kLargest - 2);
    for (std::int64_t exponent = kLargest - 2; exponent <= kLargest; ++exponent) {
        SCOPED_TRACE(testing::Message() << base << " ^ " << exponent);
        expectSame(potega(base, exponent),
                   loop[static_cast<std::size_t>(exponent - (kLargest - 2))]);
    }
}

INSTANTIATE_TEST_SUITE_P(ShortCutBases, PotegaNearLargestExponent, testing::Values(0, 1, -1),
                         [](const testing::TestParamInfo<std::int32_t>& base) {
                             return base.param < 0
                                        ? std::string("Minus") + std::to_string(-base.param)
                                        : std::to_string(base.param);
                         });

}  // namespace
