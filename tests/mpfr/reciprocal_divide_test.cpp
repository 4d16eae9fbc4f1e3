// Division by the table's powers of ten through their reciprocals, against
// the 128/64 division it stands in for, for every table divisor: millions of
// random dividends, the edges of the dividend range, and dividends built with
// modular arithmetic to leave a remainder at or next to half the divisor or
// next to zero, where the reciprocal's estimate alone cannot decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "mismatch_log.h"
#include "operand_source.h"
#include "pow10_divisors.h"

namespace xcheck {
namespace {

using calc::Pow10Divisor;
using calc::Uint128;
using calc::Unpacked;

constexpr std::uint64_t kTop = 1ull << 63;

struct Table {
    const char* name;
    std::span<const Pow10Divisor> divisors;
};

const Table kTables[] = {
    {"kTenToKDivisors", calc::kTenToKDivisors},
    {"kTenTo32KDivisors", calc::kTenTo32KDivisors},
    {"kTenTo512KDivisors", calc::kTenTo512KDivisors},
};

std::string text(Unpacked u) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%016llX*2^%d",
                  static_cast<unsigned long long>(u.significand), u.exponent);
    return buffer;
}

// Divides by one table entry both ways and logs any difference.
class Checker {
public:
    Checker(const Table& table, std::size_t index, MismatchLog& log)
        : table_(table), index_(index), log_(log) {}

    void check(Unpacked a) {
        const Pow10Divisor& d = table_.divisors[index_];
        const Unpacked expected = calc::divide(a, calc::unpack(d.power));
        const Unpacked got = calc::divide(a, d);
        ++count_;
        if (got.significand != expected.significand || got.exponent != expected.exponent)
            log_.add(text(a) + " / " + table_.name + "[" + std::to_string(index_) + "]: divq " +
                     text(expected) + ", reciprocal " + text(got));
    }
    long count() const { return count_; }

private:
    const Table& table_;
    std::size_t index_;
    MismatchLog& log_;
    long count_ = 0;
};

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return static_cast<std::uint64_t>(static_cast<Uint128>(a) * b % m);
}

// divide works on a * 2^s with s = 64 for a below m and 63 from m on.
int scalingOf(std::uint64_t a, std::uint64_t m) { return a >= m ? 63 : 64; }

std::uint64_t remainderOf(std::uint64_t a, std::uint64_t m) {
    return static_cast<std::uint64_t>((static_cast<Uint128>(a) << scalingOf(a, m)) % m);
}

// Significands a with the scaling s whose remainder a * 2^s mod m is
// t = 2^j * tOdd, where m = 2^j * o with o odd (every remainder is a multiple
// of 2^j). a * 2^(s - j) = tOdd (mod o) fixes a modulo o; the solutions in
// divide's range for s, from both ends of it and at random in between.
void dividendsLeaving(std::uint64_t m, std::uint64_t tOdd, int s, OperandSource& src,
                      std::vector<std::uint64_t>& out) {
    const int j = __builtin_ctzll(m);
    const std::uint64_t o = m >> j;
    std::uint64_t a0 = 0;
    if (o > 1) {
        const std::uint64_t inverseOfTwo = o / 2 + 1;
        std::uint64_t factor = 1;
        for (int i = 0; i < s - j; ++i) factor = mulMod(factor, inverseOfTwo, o);
        a0 = mulMod(tOdd % o, factor, o);
    }
    const std::uint64_t lo = s == 64 ? kTop : m;
    const std::uint64_t hi = s == 64 ? m - 1 : ~0ull;
    if (lo > hi) return;
    // The first solution from lo: lo plus (a0 - lo) modulo o, in 128 bits
    // since o may exceed 2^63.
    const Uint128 firstWide = lo + (static_cast<Uint128>(a0) + o - lo % o) % o;
    if (firstWide > hi) return;
    const std::uint64_t first = static_cast<std::uint64_t>(firstWide);
    const std::uint64_t steps = (hi - first) / o;  // solutions after the first
    for (std::uint64_t k = 0; k < 64 && k <= steps; ++k) {
        out.push_back(first + k * o);
        out.push_back(first + (steps - k) * o);
    }
    for (int i = 0; i < 64; ++i) out.push_back(first + src.bits() % (steps + 1) * o);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

TEST(ReciprocalDivide, ReciprocalsAreTheFloorOfTwoTo191MinusOneOverTheSignificand) {
    for (const Table& table : kTables) {
        for (std::size_t i = 0; i < table.divisors.size(); ++i) {
            const Pow10Divisor& d = table.divisors[i];
            SCOPED_TRACE(testing::Message() << table.name << "[" << i << "]");
            const std::uint64_t m = d.power.significand;
            // R * m as a 192-bit number: words high (128 bits) and low.
            const Uint128 low = static_cast<Uint128>(d.reciprocalLow) * m;
            const Uint128 high = static_cast<Uint128>(d.reciprocalHigh) * m + (low >> 64);
            const std::uint64_t lowWord = static_cast<std::uint64_t>(low);
            // 2^191 - 1 - R * m, which must lie in [0, m).
            const Uint128 kTopWords = (static_cast<Uint128>(~0ull >> 1) << 64) | ~0ull;
            ASSERT_TRUE(high <= kTopWords) << "R * m exceeds 2^191 - 1";
            const Uint128 highRest = kTopWords - high;  // no borrow from the low word
            ASSERT_TRUE(highRest >> 64 == 0) << "R is more than one m short";
            const Uint128 rest = (highRest << 64) | (~0ull - lowWord);
            EXPECT_TRUE(rest < m) << "R is more than one m short";
        }
    }
}

TEST(ReciprocalDivide, MatchesTheDivqDivisionForEveryTableDivisor) {
    OperandSource src(testSeed() + 30);
    MismatchLog log;
    long total = 0;
    long nearHalf = 0;
    for (const Table& table : kTables) {
        for (std::size_t index = 0; index < table.divisors.size(); ++index) {
            Checker checker(table, index, log);
            const std::uint64_t m = table.divisors[index].power.significand;
            auto exponent = [&] { return static_cast<int>(src.between(-20000, 20000)); };
            // Random dividends, raw and in OperandSource's shapes.
            for (int i = 0; i < 400000; ++i) checker.check({src.bits() | kTop, exponent()});
            for (int i = 0; i < 100000; ++i) checker.check({src.significand(), exponent()});
            // The ends of the range and both sides of m, where the scaling changes.
            const std::uint64_t edges[] = {kTop,  kTop + 1, ~0ull, ~0ull - 1, m,
                                           m - 1, m + 1,    m - 2, m + 2};
            for (const std::uint64_t a : edges)
                if (a & kTop) checker.check({a, exponent()});
            // Remainders next to half the divisor (the reachable ones: the
            // exact half and half +- 1 for an odd m, half +- 2^(j-1) for the
            // multiples of 2^j) and next to zero (exact quotients and their
            // neighbours).
            const int j = __builtin_ctzll(m);
            const std::uint64_t o = m >> j;
            std::vector<std::uint64_t> targets;
            for (int delta = -8; delta <= 8; ++delta) {
                const std::int64_t t = static_cast<std::int64_t>((o - 1) / 2) + delta;
                if (t >= 0 && static_cast<std::uint64_t>(t) < o)
                    targets.push_back(static_cast<std::uint64_t>(t));
            }
            const std::size_t halfTargets = targets.size();
            const std::uint64_t nearZero[] = {0, 1, 2, o - 1, o - 2};
            for (const std::uint64_t t : nearZero)
                if (t < o) targets.push_back(t);
            for (std::size_t k = 0; k < targets.size(); ++k) {
                for (const int s : {63, 64}) {
                    std::vector<std::uint64_t> dividends;
                    dividendsLeaving(m, targets[k], s, src, dividends);
                    for (const std::uint64_t a : dividends) {
                        // The construction itself must hold, or nothing near
                        // half would be tested.
                        ASSERT_EQ(scalingOf(a, m), s) << a << " / " << m;
                        ASSERT_EQ(remainderOf(a, m), targets[k] << j) << a << " / " << m;
                        checker.check({a, exponent()});
                        if (k < halfTargets) ++nearHalf;
                    }
                }
            }
            total += checker.count();
        }
    }
    log.expectNone("reciprocal divide");
    RecordProperty("divisions", std::to_string(total));
    // 58 divisors, half a million random dividends each, and thousands built
    // next to a half: the sample did not shrink by accident.
    EXPECT_GT(total, 29000000);
    EXPECT_GT(nearHalf, 50000);
}

}  // namespace
}  // namespace xcheck
