#pragma once

#include <cstdint>

#include "extended.h"
#include "float_layout.h"
#include "pow10_table.h"
#include "uint128.h"

namespace calc {

// A positive normal extended number taken apart: significand * 2^exponent,
// the significand's top bit set. Multiplication and division here round
// exactly as the x87 unit does at 64-bit precision (to nearest, ties to even)
// for results in the normal range, but in integer registers: they touch no
// floating-point flag and cost a few cycles. The conversions use them on
// their hot paths; the caller keeps results clear of overflow and underflow.

struct Unpacked {
    std::uint64_t significand;
    int exponent;
};

inline Unpacked unpack(Pow10 p) { return {p.significand, p.exponent}; }

// A non-zero integer, exactly.
inline Unpacked unpackInteger(std::uint64_t n) {
    const int shift = __builtin_clzll(n);
    return {n << shift, -shift};
}

inline Unpacked multiply(Unpacked a, Unpacked b) {
    Uint128 p = static_cast<Uint128>(a.significand) * b.significand;
    int exponent = a.exponent + b.exponent + 64;
    if (!(p >> 127)) {
        p <<= 1;
        --exponent;
    }
    std::uint64_t hi = static_cast<std::uint64_t>(p >> 64);
    const std::uint64_t lo = static_cast<std::uint64_t>(p);
    constexpr std::uint64_t kHalf = 1ull << 63;
    if (lo > kHalf || (lo == kHalf && (hi & 1))) {
        if (++hi == 0) {
            hi = kHalf;
            ++exponent;
        }
    }
    return {hi, exponent};
}

inline Unpacked divide(Unpacked a, Unpacked b) {
    // Numerator a.significand * 2^s with s chosen so that the quotient has
    // exactly 64 bits; the high word stays below the divisor.
    const bool shiftLess = a.significand >= b.significand;
    const std::uint64_t hi = shiftLess ? a.significand >> 1 : a.significand;
    const std::uint64_t lo = shiftLess ? a.significand << 63 : 0;
    int exponent = a.exponent - b.exponent - (shiftLess ? 63 : 64);
    std::uint64_t r;
    std::uint64_t q = divideWide(hi, lo, b.significand, r);
    // Compare the remainder with half the divisor without overflowing.
    const std::uint64_t rest = b.significand - r;
    if (r > rest || (r == rest && (q & 1))) {
        if (++q == 0) {
            q = 1ull << 63;
            ++exponent;
        }
    }
    return {q, exponent};
}

// Back into the packed form; the value must lie in the normal range.
inline Extended pack(Unpacked u, bool negative) {
    return Extended::fromBits(
        negative,
        static_cast<std::uint16_t>(u.exponent + layout::kSignificandTopBit + layout::kExtendedBias),
        u.significand);
}

}  // namespace calc
