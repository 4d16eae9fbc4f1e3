#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pow10_table.h"
#include "unpacked_extended.h"

namespace calc {

// A power of ten from the table with its reciprocal R = floor((2^191 - 1) / m)
// for the significand m, below 2^128 for every m >= 2^63. Dividing by it
// costs two multiplications instead of a 128/64 divq, the slowest
// instruction on the conversions' critical path.
struct Pow10Divisor {
    Pow10 power;
    std::uint64_t reciprocalHigh;
    std::uint64_t reciprocalLow;
};

constexpr Pow10Divisor divisorOf(Pow10 p) {
    // Long division of 2^191 - 1 (words 2^63 - 1, 2^64 - 1, 2^64 - 1) by m,
    // a word at a time; the first word is below m, so each step fits.
    const std::uint64_t m = p.significand;
    const Uint128 first = (static_cast<Uint128>(~0ull >> 1) << 64) | ~0ull;
    const Uint128 second = (first % m << 64) | ~0ull;
    return {p, static_cast<std::uint64_t>(first / m), static_cast<std::uint64_t>(second / m)};
}

template <std::size_t N>
constexpr std::array<Pow10Divisor, N> divisorsOf(const Pow10 (&powers)[N]) {
    std::array<Pow10Divisor, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = divisorOf(powers[i]);
    return out;
}

// Parallel to kTenToK, kTenTo32K and kTenTo512K, computed by the
// compiler.
inline constexpr auto kTenToKDivisors = divisorsOf(kTenToK);
inline constexpr auto kTenTo32KDivisors = divisorsOf(kTenTo32K);
inline constexpr auto kTenTo512KDivisors = divisorsOf(kTenTo512K);

// The same result as divide(a, unpack(b.power)) for every a.
//
// With the numerator a * 2^s of divide (s = 64 below m, 63 from m on), the
// exact quotient with 64 fraction bits is X = a * 2^(s + 64) / m, and
// E = floor(a * R / 2^(127 - s)) undershoots it by less than 3 units: a * R
// falls short of a * 2^191 / m by at most a, under 2 units after the shift,
// and the floor loses less than one more. So X rounds to an integer as E does
// unless E's fraction lies just below one half; those dividends (about 2^-62
// of random ones) take the exact divq path.
inline Unpacked divide(Unpacked a, const Pow10Divisor& b) {
    const bool shiftLess = a.significand >= b.power.significand;
    int exponent = a.exponent - b.power.exponent - (shiftLess ? 63 : 64);
    const Uint128 high = static_cast<Uint128>(a.significand) * b.reciprocalHigh;
    const Uint128 low = static_cast<Uint128>(a.significand) * b.reciprocalLow;
    const Uint128 top = high + (low >> 64);  // floor(a * R / 2^64)
    const Uint128 e = shiftLess ? top : (top << 1) | (static_cast<std::uint64_t>(low) >> 63);
    std::uint64_t q = static_cast<std::uint64_t>(e >> 64);
    const std::uint64_t fraction = static_cast<std::uint64_t>(e);
    constexpr std::uint64_t kHalf = 1ull << 63;
    // A wider window than needed ([half - 2, half - 1]) costs nothing.
    if (fraction - (kHalf - 4) <= 4) [[unlikely]]
        return divide(a, unpack(b.power));
    // From here X > E >= half, or X < E + 3 <= half: no tie, no doubt.
    if (fraction > kHalf && ++q == 0) {
        q = kHalf;
        ++exponent;
    }
    return {q, exponent};
}

}  // namespace calc
