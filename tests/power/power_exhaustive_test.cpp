// Potega runs most steps as a single double multiplication and falls back to
// the extended step where the two roundings could differ; powers of two jump
// straight to 2^1023. Every answer must be bit for bit the loop's, and the
// overflow must come at the same step.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "errors.h"
#include "extended.h"
#include "fp_environment.h"
#include "obliczenia.h"

namespace {

using calc::Extended;

std::u16string text(std::int64_t n) {
    const std::string s = std::to_string(n);
    return {s.begin(), s.end()};
}

// The accumulator's bits after each step of the loop as written, up to the
// step that overflows (which is not included).
std::vector<std::uint64_t> literalLoop(std::int32_t base) {
    std::vector<std::uint64_t> after;
    double accumulator = 1;
    for (int step = 1; step <= 1024; ++step) {
        try {
            accumulator =
                (Extended::fromInteger(base) * Extended::fromDouble(accumulator)).toDouble();
        } catch (const calc::EOverflow&) {
            break;
        }
        after.push_back(std::bit_cast<std::uint64_t>(accumulator));
    }
    return after;
}

// Steps where one rounding to double gives another result than the loop's
// two; a fast form without its fallback would be wrong exactly there.
int twiceRoundedSteps(std::int32_t base, const std::vector<std::uint64_t>& loop) {
    int count = 0;
    double previous = 1;
    for (const std::uint64_t bits : loop) {
        if (std::bit_cast<std::uint64_t>(previous * base) != bits) ++count;
        previous = std::bit_cast<double>(bits);
    }
    return count;
}

// Checks every exponent from 1 to one past the overflow, and the largest.
// Returns the number of twice-rounded steps seen.
int checkBase(std::int32_t base) {
    SCOPED_TRACE(testing::Message() << "base " << base);
    const std::vector<std::uint64_t> loop = literalLoop(base);
    EXPECT_LT(loop.size(), 1024u) << "every base of magnitude 2 or more overflows";
    const std::u16string baseText = text(base);
    std::vector<std::int64_t> exponents;
    for (std::int64_t e = 1; e <= static_cast<std::int64_t>(loop.size()) + 1; ++e)
        exponents.push_back(e);
    exponents.push_back(1024);
    exponents.push_back(2147483647);
    for (const std::int64_t e : exponents) {
        const bool overflows = e > static_cast<std::int64_t>(loop.size());
        try {
            const double power = calc::Potega(baseText, text(e));
            if (overflows) {
                ADD_FAILURE() << "^" << e << " gave " << power << " instead of EOverflow";
            } else if (std::bit_cast<std::uint64_t>(power) !=
                       loop[static_cast<std::size_t>(e - 1)]) {
                ADD_FAILURE() << "^" << e << " gave " << power << " instead of "
                              << std::bit_cast<double>(loop[static_cast<std::size_t>(e - 1)]);
            }
        } catch (const calc::EOverflow&) {
            if (!overflows) ADD_FAILURE() << "^" << e << " overflowed";
        }
        if (testing::Test::HasFailure()) return 0;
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
