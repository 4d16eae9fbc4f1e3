// Potega runs most steps as a single double multiplication and falls back to
// the extended step where the two roundings could differ; powers of two jump
// straight to 2^1023. Every answer must be bit for bit the loop's, and the
// overflow must come at the same step.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fp_environment.h"
#include "power_loop.h"

namespace {

using namespace power_test;

// The loop runs this many steps: every base of magnitude 2 or more
// overflows before it (2^1023 is the largest power of two).
constexpr std::int64_t kSteps = 1024;

// Steps where one rounding to double gives another result than the loop's
// two; a fast form without its fallback would be wrong exactly there.
int twiceRoundedSteps(std::int32_t base, const std::vector<std::optional<double>>& loop) {
    int count = 0;
    double previous = 1;
    for (const std::optional<double>& step : loop) {
        if (!step) break;
        if (std::bit_cast<std::uint64_t>(previous * base) != std::bit_cast<std::uint64_t>(*step))
            ++count;
        previous = *step;
    }
    return count;
}

// Checks every exponent from 1 to one past the overflow, the loop's last
// step and the largest exponent. Returns the number of twice-rounded steps.
int checkBase(std::int32_t base) {
    SCOPED_TRACE(testing::Message() << "base " << base);
    const std::vector<std::optional<double>> loop = literalLoop(base, kSteps, 1);
    const auto overflow = std::find(loop.begin(), loop.end(), std::nullopt);
    EXPECT_NE(overflow, loop.end()) << "every base of magnitude 2 or more overflows";
    const std::int64_t lastFinite = overflow - loop.begin();
    std::vector<std::int64_t> exponents;
    for (std::int64_t e = 1; e <= std::min(lastFinite + 1, kSteps); ++e) exponents.push_back(e);
    exponents.push_back(kSteps);
    exponents.push_back(2147483647);
    for (const std::int64_t e : exponents) {
        const std::optional<double> expected =
            e <= kSteps ? loop[static_cast<std::size_t>(e - 1)] : std::nullopt;
        const std::optional<double> power = potega(base, e);
        if (!sameBits(power, expected)) {
            ADD_FAILURE() << "^" << e << " gave " << shown(power) << " instead of "
                          << shown(expected);
            return 0;
        }
    }
    return twiceRoundedSteps(base, loop);
}

struct BaseSet {
    const char* name;
    std::vector<std::int32_t> bases;
    bool mustRoundTwice;  // the set holds steps a lone double product gets wrong
};

void PrintTo(const BaseSet& set, std::ostream* os) { *os << set.name; }

std::vector<std::int32_t> range(std::int32_t from, std::int32_t to) {
    std::vector<std::int32_t> v;
    for (std::int32_t b = from; b <= to; ++b) {
        if (b < -1 || b > 1) v.push_back(b);
    }
    return v;
}

std::vector<std::int32_t> powersOfTwoAndNeighbours() {
    std::vector<std::int32_t> v = {INT32_MIN, INT32_MIN + 1, INT32_MAX};
    for (int k = 1; k <= 30; ++k) {
        for (const std::int64_t b : {(1ll << k) - 1, 1ll << k, (1ll << k) + 1}) {
            if (b > 1) {
                v.push_back(static_cast<std::int32_t>(b));
                v.push_back(static_cast<std::int32_t>(-b));
            }
        }
    }
    return v;
}

std::vector<std::int32_t> randomBases() {
    std::mt19937 random(1024);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::vector<std::int32_t> v;
    while (v.size() < 100000) {
        const std::int32_t b = any(random);
        if (b < -1 || b > 1) v.push_back(b);
    }
    return v;
}

class PotegaFastForm : public testing::TestWithParam<BaseSet> {};

TEST_P(PotegaFastForm, IsTheLoopBitForBit) {
    calc::setFloatingPointEnvironment();
    int twice = 0;
    for (const std::int32_t base : GetParam().bases) {
        twice += checkBase(base);
        if (HasFailure()) return;
    }
    if (GetParam().mustRoundTwice) {
        EXPECT_GT(twice, 0) << "no step where the double product alone would be wrong";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bases, PotegaFastForm,
    testing::Values(BaseSet{"Small", range(-2100, 2100), false},
                    BaseSet{"AboveElevenBits", range(2048, 60000), true},
                    BaseSet{"BelowMinusElevenBits", range(-60000, -2048), true},
                    BaseSet{"PowersOfTwoAndNeighbours", powersOfTwoAndNeighbours(), true},
                    BaseSet{"Random", randomBases(), true}),
    [](const testing::TestParamInfo<BaseSet>& set) { return std::string(set.param.name); });

}  // namespace
