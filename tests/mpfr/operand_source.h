#pragma once

#include <cstdint>
#include <random>

#include "extended.h"

namespace xcheck {

// The seed of every random sample; KALKULATOR_TEST_SEED overrides it to
// explore other samples (the failing seed is printed by the tests).
std::uint64_t testSeed();

// Random extended numbers and doubles built from raw bits, weighted towards
// the places where rounding goes wrong: exact halves and their neighbours,
// subnormals, the overflow edge, cancellation.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t bits() { return rng_(); }
    // Uniform in [lo, hi].
    std::int64_t between(std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(int percent) { return between(0, 99) < percent; }

    // A 64-bit significand with its top bit set, in one of several shapes:
    // random, few significant bits, all ones, a near-half tail.
    std::uint64_t significand();
    // s with its low `count` bits (1..64) replaced by a pattern just below,
    // at or just above one half of their weight: 01..1, 10..0, 10..01.
    std::uint64_t withHalfTail(std::uint64_t s, int count);
    // An odd number of exactly `count` bits (1..64), moved to the top.
    std::uint64_t oddOfWidth(int count);

    // A biased exponent: anywhere, near the bottom, near the top, near 1, or
    // near the edges of the double range.
    int biasedExponent();
    // The extended number s * 2^(biased - 16383 - 63); biased <= 0 gives the
    // subnormal with the bits shifted out, above 32766 is clamped to 32766;
    // s = 0 gives zero.
    static calc::Extended make(bool negative, int biased, std::uint64_t s);
    // A finite extended number, zeros and subnormals included.
    calc::Extended extended();

    // A double from its 64 bits, with random finite bits most of the time.
    double binary64();

private:
    std::mt19937_64 rng_;
};

}  // namespace xcheck
