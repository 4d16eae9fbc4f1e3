// The two-word 128-bit integer, which 32-bit processors compute with: forced
// here where the compiler has its own, so that every operation is compared
// with unsigned __int128 on edge and random operands. Where the compiler has
// none, known answers and the agreement of multiplication with division
// hold it.
#define KALKULATOR_TWO_WORD_UINT128
#include "uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using calc::TwoWordUint128;
static_assert(std::is_same_v<calc::Uint128, TwoWordUint128>);

// The power-of-ten reciprocals are computed by the compiler: so must the
// product and the division be.
static_assert(TwoWordUint128::product(~0ull, ~0ull) == TwoWordUint128::fromWords(~0ull - 1, 1));
static_assert((TwoWordUint128::fromWords(0x7FFFFFFFFFFFFFFF, ~0ull) / 0x8AC7230489E80000ull)
                  .low() == 0xEC1E4A7DB69561A5ull);

std::string hex(TwoWordUint128 v) {
    char text[40];
    std::snprintf(text, sizeof text, "%016llx'%016llx", static_cast<unsigned long long>(v.high()),
                  static_cast<unsigned long long>(v.low()));
    return text;
}

// Words that exercise the carries, the borrows and the corrections of the
// quotient digits: the ends of each 32-bit half, the top bit alone, and a
// divisor just below and above a power of two.
const std::vector<std::uint64_t> kEdgeWords = {
    0,
    1,
    2,
    3,
    0x7FFFFFFF,
    0x80000000,
    0xFFFFFFFF,
    0x100000000,
    0x100000001,
    0x80000000FFFFFFFF,
    0x7FFFFFFFFFFFFFFF,
    0x8000000000000000,
    0x8000000000000001,
    0x80000001FFFFFFFF,
    0xFFFFFFFF00000000,
    0xFFFFFFFF7FFFFFFF,
    0xFFFFFFFFFFFFFFFE,
    0xFFFFFFFFFFFFFFFF,
    0x8AC7230489E80000,  // 10^19
    0xDE0B6B3A7640000,   // 10^18
};

// Random words of random lengths, so that the divisor's normalising shift
// takes every value.
std::vector<std::uint64_t> randomWords(std::size_t count) {
    std::mt19937_64 random(20251221);
    std::vector<std::uint64_t> words(count);
    for (auto& w : words) {
        const int bits = static_cast<int>(random() % 64) + 1;
        w = random() >> (64 - bits);
        if (w == 0) w = 1;
    }
    return words;
}

struct KnownQuotient {
    std::uint64_t high, low, divisor, quotientHigh, quotientLow, remainder;
};

TEST(TwoWordUint128, KnownAnswers) {
    using W = TwoWordUint128;
    EXPECT_EQ(hex(W::product(~0ull, ~0ull)), hex(W::fromWords(0xFFFFFFFFFFFFFFFE, 1)));
    EXPECT_EQ(hex(W::product(0x100000000, 0x100000000)), hex(W::fromWords(1, 0)));
    EXPECT_EQ(hex(W::product(0xFFFFFFFF, 0xFFFFFFFF)), hex(W::fromWords(0, 0xFFFFFFFE00000001)));
    EXPECT_EQ(hex(W::product(0x8AC7230489E80000, 0x8AC7230489E80000)),
              hex(W::fromWords(0x4B3B4CA85A86C47A, 0x098A224000000000)));  // 10^38
    EXPECT_EQ(hex(W::fromWords(0, ~0ull) + 1), hex(W::fromWords(1, 0)));
    EXPECT_EQ(hex(W::fromWords(1, 0) - 1), hex(W::fromWords(0, ~0ull)));
    EXPECT_EQ(hex(W(0) - 1), hex(W::fromWords(~0ull, ~0ull)));
    EXPECT_EQ(hex(W(-2)), hex(W::fromWords(~0ull, ~0ull - 1)));
    EXPECT_EQ(hex(W(1) << 127), hex(W::fromWords(1ull << 63, 0)));
    EXPECT_EQ(hex(W::fromWords(1ull << 63, 0) >> 127), hex(W(1)));
    EXPECT_EQ(hex(W::fromWords(0x0123456789ABCDEF, 0xFEDCBA9876543210) << 4),
              hex(W::fromWords(0x123456789ABCDEFF, 0xEDCBA98765432100)));
    EXPECT_EQ(static_cast<std::uint32_t>(W::fromWords(5, 0x1122334455667788)), 0x55667788u);
    EXPECT_TRUE(static_cast<bool>(W::fromWords(1, 0)));
    EXPECT_FALSE(static_cast<bool>(W(0)));
    EXPECT_LT(W::fromWords(0, ~0ull), W::fromWords(1, 0));
    EXPECT_GT(W::fromWords(1, 0), W(~0ull));

    const KnownQuotient quotients[] = {
        // 2^128 - 1 over 2^64 - 1: 2^64 + 1 exactly.
        {~0ull, ~0ull, ~0ull, 1, 1, 0},
        // (2^127 - 1) / 10^19, the first word of a power of ten's reciprocal.
        {0x7FFFFFFFFFFFFFFF, ~0ull, 0x8AC7230489E80000, 0, 0xEC1E4A7DB69561A5, 0x176A81CA3577FFFF},
        // A digit estimated two too high from the divisor's top half.
        {0x7FFFFFFF00000000, 0, 0x80000000FFFFFFFF, 0, 0xFFFFFFFC00000009, 0x7FFFFFF300000009},
        {0, 12345, 1, 0, 12345, 0},
        {3, 0, 2, 1, 0x8000000000000000, 0},
    };
    for (const auto& q : quotients) {
        const W n = W::fromWords(q.high, q.low);
        EXPECT_EQ(hex(n / q.divisor), hex(W::fromWords(q.quotientHigh, q.quotientLow))) << hex(n);
        EXPECT_EQ(hex(n % q.divisor), hex(W(q.remainder))) << hex(n);
    }
}

// Everywhere: the division undoes the product and leaves a remainder below
// the divisor that puts the dividend back together. The two are computed in
// unrelated ways, so a fault in either shows.
TEST(TwoWordUint128, DivisionAgreesWithMultiplication) {
    const auto words = randomWords(20000);
    std::vector<std::uint64_t> operands = kEdgeWords;
    operands.insert(operands.end(), words.begin(), words.begin() + 200);
    for (std::size_t i = 0; i + 2 < words.size(); ++i) {
        for (const auto& [a, b] : {std::pair{words[i], words[i + 1]},
                                   std::pair{operands[i % operands.size()], words[i + 2]}}) {
            const TwoWordUint128 p = TwoWordUint128::product(a, b);
            ASSERT_TRUE(p / b == a && p % b == 0) << a << " * " << b << " = " << hex(p);
            // A remainder added on: any value below the divisor.
            const std::uint64_t extra = words[(i * 7) % words.size()] % b;
            const TwoWordUint128 n = p + extra;
            ASSERT_TRUE(n / b == a && n % b == extra)
                << hex(n) << " / " << b << ": " << hex(n / b) << " remainder " << hex(n % b);
            std::uint64_t r;
            if (p.high() < b) {
                ASSERT_EQ(TwoWordUint128::divideWords(n.high(), n.low(), b, r), a);
                ASSERT_EQ(r, extra);
                ASSERT_EQ(calc::divideWide(n.high(), n.low(), b, r), a);
                ASSERT_EQ(r, extra);
            }
        }
    }
}

#if defined(__SIZEOF_INT128__)

__extension__ typedef unsigned __int128 Native;

TwoWordUint128 fromNative(Native v) {
    return TwoWordUint128::fromWords(static_cast<std::uint64_t>(v >> 64),
                                     static_cast<std::uint64_t>(v));
}

// Each operation of both forms on the same operands, compared bit for bit;
// the texts are made only for a failure, which keeps the emulated runs short.
#define EXPECT_SAME(two, native)                                                                   \
    ASSERT_TRUE((two) == fromNative(native)) << #two << " of " << hex(x) << ", " << hex(y) << ": " \
                                             << hex(two) << " against " << hex(fromNative(native))

void expectSameAsNative(Native a, Native b) {
    const TwoWordUint128 x = fromNative(a), y = fromNative(b);
    EXPECT_SAME(x + y, a + b);
    EXPECT_SAME(x - y, a - b);
    EXPECT_SAME(x * y, a * b);
    EXPECT_SAME(x & y, a & b);
    EXPECT_SAME(x | y, a | b);
    EXPECT_SAME(x ^ y, a ^ b);
    EXPECT_SAME(~x, ~a);
    const bool comparisons[] = {x == y, x<y, x> y, x <= y, static_cast<bool>(x)};
    const bool expected[] = {a == b, a<b, a> b, a <= b, a != 0};
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(comparisons[i], expected[i])
            << "comparison " << i << " of " << hex(x) << ", " << hex(y);
    const int n = static_cast<int>(b % 128);
    EXPECT_SAME(x << n, a << n);
    EXPECT_SAME(x >> n, a >> n);
    const auto d = static_cast<std::uint64_t>(b);
    if (d != 0) {
        EXPECT_SAME(x / d, a / d);
        EXPECT_SAME(x % d, a % d);
    }
    TwoWordUint128 c = x;
    c += y;
    c *= y;
    c -= x;
    c <<= n;
    c >>= n / 2;
    c |= y;
    c &= x ^ y;
    Native e = a;
    e += b;
    e *= b;
    e -= a;
    e <<= n;
    e >>= n / 2;
    e |= b;
    e &= a ^ b;
    EXPECT_SAME(c, e);
}

TEST(TwoWordUint128, SameAsNativeOnEdgeOperands) {
    std::vector<Native> values;
    for (const std::uint64_t hi : kEdgeWords)
        for (const std::uint64_t lo :
             {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}, std::uint64_t{0x80000000}})
            values.push_back((static_cast<Native>(hi) << 64) | lo);
    for (const std::uint64_t w : kEdgeWords) values.push_back(w);
    for (const Native a : values)
        for (const Native b : values) expectSameAsNative(a, b);
    for (const Native a : values)
        for (int n = 0; n < 128; ++n) expectSameAsNative(a, static_cast<Native>(n));
}

TEST(TwoWordUint128, SameAsNativeOnRandomOperands) {
    const auto words = randomWords(400000);
    for (std::size_t i = 0; i + 3 < words.size(); i += 4) {
        const Native a = (static_cast<Native>(words[i]) << 64) | words[i + 1];
        // Narrow divisors and dividends below 2^64 as often as wide ones.
        const Native b =
            i % 8 == 0 ? words[i + 2] : (static_cast<Native>(words[i + 2]) << 64) | words[i + 3];
        expectSameAsNative(a, b);
        expectSameAsNative(words[i], b);
    }
}

// The 128/64 division the core's conversions run on, for every dividend
// whose high word is below the divisor, against the compiler's.
TEST(TwoWordUint128, DivideWordsSameAsNative) {
    const auto words = randomWords(300000);
    std::vector<std::uint64_t> divisors = kEdgeWords;
    divisors.insert(divisors.end(), words.begin(), words.begin() + 1000);
    std::size_t k = 0;
    for (const std::uint64_t d : divisors) {
        if (d == 0) continue;
        for (int j = 0; j < 100; ++j, k += 2) {
            const std::uint64_t hi = words[k % words.size()] % d;
            const std::uint64_t lo = words[(k + 1) % words.size()];
            const std::pair<std::uint64_t, std::uint64_t> dividends[] = {
                {hi, lo}, {d - 1, ~0ull}, {hi, 0}};
            for (const auto& [h, l] : dividends) {
                const Native n = (static_cast<Native>(h) << 64) | l;
                std::uint64_t r;
                const std::uint64_t q = TwoWordUint128::divideWords(h, l, d, r);
                ASSERT_TRUE(q == static_cast<std::uint64_t>(n / d) &&
                            r == static_cast<std::uint64_t>(n % d))
                    << h << ":" << l << " / " << d << ": " << q << " remainder " << r;
            }
        }
    }
}

#endif

}  // namespace
