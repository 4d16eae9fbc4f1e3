#pragma once

#include <cstdint>
#include <random>

#include "extended.h"
#include "uint128.h"

namespace softcheck {

// Random operands built from raw bits, most of them aimed at the places where
// an implementation of the format goes wrong: subnormals and the smallest
// normal, the overflow threshold, exact ties and near-ties of rounding to 64
// and to 53 bits, cancellation, signed zeros, integers near 2^63 and 2^64.
class EdgeOperands {
public:
    static constexpr int kBias = 16383;
    static constexpr int kMaxFinite = 0x7FFE;
    static constexpr std::uint64_t kTop = 1ull << 63;

    explicit EdgeOperands(std::uint64_t seed) : rng_(seed) {}

    std::uint64_t bits() { return rng_(); }
    // Uniform in [lo, hi].
    int between(int lo, int hi) {
        return lo + static_cast<int>(rng_() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(int percent) { return between(0, 99) < percent; }
    bool sign() { return rng_() & 1; }

    // A significand with its top bit set: random, a few bits, all ones, an
    // odd number of a given width, or with a tail just below, at or just
    // above one half of some low bit.
    std::uint64_t significand();
    // s with its low `count` bits (1..63) made 01..1, 10..0 or 10..01.
    std::uint64_t withHalfTail(std::uint64_t s, int count);
    // An odd number of `width` bits (1..64), moved to the top.
    std::uint64_t oddOfWidth(int width);
    // A biased exponent of a normal: anywhere, near either end, near 1,
    // near the edges of the double range, or near half of either end.
    int biasedExponent();

    // s * 2^(biased - 16383 - 63); biased <= 0 gives the subnormal with the
    // low bits shifted out, above the largest finite exponent is clamped.
    static calc::Extended make(bool negative, int biased, std::uint64_t s);
    // m * 2^e for a non-zero m, normalised; below the normal range as make().
    static calc::Extended scaled(bool negative, std::uint64_t m, int e);
    // Any finite extended number, zeros, subnormals and pseudo-denormals
    // included.
    calc::Extended extended();
    // A finite double from its bits: random, subnormal, zero, near the ends.
    double binary64();
    // A 64-bit integer: random, small, near a power of two, near either end.
    std::int64_t integer();

    // The inverse of an odd number modulo 2^64.
    static std::uint64_t inverseOdd(std::uint64_t odd);
    // An odd s with s * s = d modulo 2^bits (3 < bits <= 128), for d = 1
    // modulo 8.
    using Wide = calc::Uint128;
    static Wide oddSquareRoot(Wide d, int bits);

private:
    std::mt19937_64 rng_;
};

}  // namespace softcheck
