/*
 * Makes the operands that the differential test feeds to both sides, weighting random draws
 * towards places where rounding, overflow and underflow decide the result. An extended number is
 * put together from a sign, a biased exponent and a significand with its top bit set, and make()
 * turns an exponent outside the normal range into a subnormal, a zero or the top finite binade.
 * Two modular helpers, an inverse and a square root, let callers solve for operands whose result
 * falls beside a tie.
 */
#include "edge_operands.h"

#include <cstring>
#include <limits>

namespace softcheck {

// Replaces the low count bits, 1 to 64, with a half or one unit to either side: count = 11 gives
// 0x3FF, 0x400 or 0x401. With count = 1, half + 1 would spill into the kept bits, so the half is
// used again.
std::uint64_t EdgeOperands::withHalfTail(std::uint64_t s, int count) {
    const std::uint64_t half = 1ull << (count - 1);
    const std::uint64_t mask = (half << 1) - 1;
    std::uint64_t tail = half;
    switch (between(0, 2)) {
        case 0: tail = half - 1; break;
        case 1: tail = half; break;
        case 2: tail = count > 1 ? half + 1 : half; break;
    }
    return (s & ~mask) | tail | kTop;
}

std::uint64_t EdgeOperands::oddOfWidth(int width) {
    // Width 64 is apart because a shift by 64 is undefined.
    std::uint64_t n = width == 64 ? bits() : bits() & ((1ull << width) - 1);
    n |= 1ull | (1ull << (width - 1));
    return n << (64 - width);
}

std::uint64_t EdgeOperands::significand() {
    switch (between(0, 7)) {
        case 0:
        case 1: return bits() | kTop;
        case 2: return kTop | (bits() >> between(40, 63));
        case 3: return ~0ull - (bits() >> between(50, 63));
        case 4: return oddOfWidth(between(1, 64));
        // Ties of rounding to 53 bits, and of everything in between.
        case 5: return withHalfTail(bits(), 11);
        default: return withHalfTail(bits(), between(1, 63));
    }
}

int EdgeOperands::biasedExponent() {
    switch (between(0, 9)) {
        case 0:
        case 1: return between(1, kMaxFinite);
        case 2: return between(1, 70);
        case 3: return between(kMaxFinite - 70, kMaxFinite);
        case 4: return kBias + between(-70, 70);
        case 5: return kBias + 1023 + between(-3, 1);
        case 6: return kBias - 1022 + between(-60, 3);
        // Two factors from here multiply to about 2^-16400 to 2^-16368, across the edge of the
        // subnormal range.
        case 7: return kBias + between(-8 - 8192, 8 - 8192);
        case 8: return kBias + between(8184, 8191);
        default: return kBias + between(-64, 64);
    }
}

calc::Extended EdgeOperands::make(bool negative, int biased, std::uint64_t s) {
    if (biased > kMaxFinite) biased = kMaxFinite;
    if (biased >= 1)
        return calc::Extended::fromBits(negative, static_cast<std::uint16_t>(biased), s);
    // Exponent 0 has the scale of exponent 1, so biased = 0 shifts by one place. Bits shifted out
    // are lost, not rounded.
    const int shift = 1 - biased;
    return calc::Extended::fromBits(negative, 0, shift >= 64 ? 0 : s >> shift);
}

calc::Extended EdgeOperands::scaled(bool negative, std::uint64_t m, int e) {
    // m must not be zero, for which the count is undefined. m = 5, e = 0 shifts by 61 and gives
    // exponent kBias + 2, that is 1.25 * 2^2.
    const int shift = __builtin_clzll(m);
    return make(negative, e - shift + kBias + 63, m << shift);
}

std::uint64_t EdgeOperands::inverseOdd(std::uint64_t odd) {
    // Newton's iteration doubles the correct low bits: 3, 6, 12, 24, 48, 96.
    std::uint64_t x = odd;
    // An odd square is 1 modulo 8, hence the three correct bits at the start; four rounds would
    // stop at 48 of the 64.
    for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
    return x;
}

// d must be 1 modulo 8. For d = 17 and bits = 5 the root goes from 1 to 9, and 81 - 17 = 64 is 0
// modulo 32.
EdgeOperands::Wide EdgeOperands::oddSquareRoot(Wide d, int bits) {
    // s * s = d modulo 2^i holds for i = 3; where it fails modulo 2^(i + 1),
    // s + 2^(i - 1) holds, since (s + 2^(i - 1))^2 = s^2 + 2^i modulo 2^(i + 1).
    Wide s = 1;
    for (int i = 3; i < bits; ++i)
        if (((s * s - d) >> i) & 1) s += static_cast<Wide>(1) << (i - 1);
    return s;
}

calc::Extended EdgeOperands::extended() {
    const bool negative = sign();
    switch (between(0, 19)) {
        case 0:
        case 1: {
            const int biased = between(0, kMaxFinite);
            return calc::Extended::fromBits(negative, static_cast<std::uint16_t>(biased),
                                            biased == 0 ? bits() >> 1 : bits() | kTop);
        }
        case 2: return calc::Extended::fromBits(negative, 0, 0);
        case 3: return make(negative, between(-70, 0), significand());
        // The unit reads a pseudo-denormal as the normal of exponent 1.
        case 4: return calc::Extended::fromBits(negative, 0, significand());
        // Near 2^63 and 2^64, and halfway between integers there.
        case 5: {
            const std::uint64_t near = chance(50) ? kTop + (bits() >> 54) : ~0ull - (bits() >> 54);
            return make(negative, kBias + between(61, 64), near);
        }
        default: return make(negative, biasedExponent(), significand());
    }
}

double EdgeOperands::binary64() {
    std::uint64_t b = bits();
    switch (between(0, 5)) {
        case 0: b &= (1ull << 63) | ((1ull << 52) - 1); break;  // subnormal
        case 1: b &= 1ull << 63; break;                         // zero
        case 2: b = (b & ~(0x7FFull << 52)) | (0x7FEull << 52); break;
        default: break;
    }
    // Clearing bit 62 turns exponent 0x7FF into 0x3FF, so an infinity or NaN becomes a number of
    // magnitude 1 up to 2.
    if (((b >> 52) & 0x7FF) == 0x7FF) b &= ~(1ull << 62);  // finite
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

std::int64_t EdgeOperands::integer() {
    using Limits = std::numeric_limits<std::int64_t>;
    // Below 2^24, so the offsets from either limit cannot overflow.
    const auto small = static_cast<std::int64_t>(bits() >> between(40, 63));
    switch (between(0, 4)) {
        case 0: return static_cast<std::int64_t>(bits());
        case 1: return sign() ? -small : small;
        case 2: return Limits::max() - small;
        case 3: return Limits::min() + small;
        default: {
            const std::int64_t power = std::int64_t{1} << between(0, 62);
            const std::int64_t near = power + between(-512, 512);
            return sign() ? -near : near;
        }
    }
}

}  // namespace softcheck
