// The software extended number. Every operation takes its operands apart
// into an integer significand and a power of two, computes the exact result
// (or enough of it, with a sticky bit for the rest), and rounds once.
#include <algorithm>
#include <cstring>
#include <utility>

#include "extended.h"
#include "unpacked_extended.h"

namespace calc {
namespace {

using namespace layout;

constexpr int kBias = kExtendedBias;
constexpr int kTopBit = kSignificandTopBit;
constexpr int kMaxBiased = 0x7FFF;  // the exponent of an infinity
// The weight of the lowest significand bit of a subnormal (and of the
// smallest normal): 2^(1 - 16383 - 63).
constexpr int kExtendedMinLsb = 1 - kBias - kTopBit;
constexpr int kDoubleMinLsb = kDoubleSubnormalExponent;
constexpr int kDoubleBits = kDoubleFractionBits + 1;
constexpr std::uint64_t kTop = 1ull << kTopBit;

// significand * 2^exponent. Subnormals, and the pseudo-denormals the unit
// reads the same way, have the exponent of the smallest normal.
struct Parts {
    bool negative;
    std::uint64_t significand;
    int exponent;
};

Parts partsOf(Extended x) {
    const int biased = std::max<int>(x.biasedExponent(), 1);
    return {x.signBit(), x.significand(), biased - kBias - kTopBit};
}

// The significand moved up to set its top bit; non-zero.
Parts normalised(Parts p) {
    const int shift = __builtin_clzll(p.significand);
    return {p.negative, p.significand << shift, p.exponent - shift};
}

int leadingZeros(Uint128 m) {
    const auto hi = static_cast<std::uint64_t>(m >> 64);
    return hi != 0 ? __builtin_clzll(hi) : 64 + __builtin_clzll(static_cast<std::uint64_t>(m));
}

// significand * 2^exponent with significand below 2^bits; the top bit is set
// unless the exponent is the format's lowest.
struct Rounded {
    std::uint64_t significand;
    int exponent;
};

// Rounds m * 2^e, plus less than one unit of m when `sticky`, to `bits`
// significant bits (at most 64), to nearest with ties to even, on a grid no
// finer than 2^minLsb (gradual underflow). m is non-zero.
Rounded roundExact(Uint128 m, int e, bool sticky, int bits, int minLsb) {
    const int top = e + 127 - leadingZeros(m);
    int lsb = std::max(top - bits + 1, minLsb);
    const int drop = lsb - e;
    if (drop <= 0) return {static_cast<std::uint64_t>(m << -drop), lsb};
    // Below half the smallest step: rounds to zero.
    if (drop > 128) return {0, lsb};
    std::uint64_t q = drop == 128 ? 0 : static_cast<std::uint64_t>(m >> drop);
    const bool half = static_cast<bool>((m >> (drop - 1)) & 1);
    const bool rest = sticky || (m & ((static_cast<Uint128>(1) << (drop - 1)) - 1)) != 0;
    if (half && (rest || (q & 1))) {
        ++q;
        if (q == (bits == 64 ? 0 : 1ull << bits)) {
            q = 1ull << (bits - 1);
            ++lsb;
        }
    }
    return {q, lsb};
}

Extended infinity(bool negative) { return Extended::fromBits(negative, kMaxBiased, kTop); }

// A result of roundExact(..., 64, kExtendedMinLsb) in the packed form.
Extended pack(bool negative, Rounded r) {
    if (!(r.significand & kTop)) return Extended::fromBits(negative, 0, r.significand);
    const int biased = r.exponent + kTopBit + kBias;
    if (biased >= kMaxBiased) return infinity(negative);
    return Extended::fromBits(negative, static_cast<std::uint16_t>(biased), r.significand);
}

Extended roundedExtended(bool negative, Uint128 m, int e, bool sticky) {
    return pack(negative, roundExact(m, e, sticky, 64, kExtendedMinLsb));
}

Extended zero(bool negative) { return Extended::fromBits(negative, 0, 0); }

}  // namespace

Extended Extended::fromDouble(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const bool negative = bits >> kDoubleSignBit;
    const auto biased = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleExponentMask);
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    if (biased == kDoubleExponentMask) return infinity(negative);
    if (biased == 0) {
        if (fraction == 0) return zero(negative);
        return roundedExtended(negative, fraction, kDoubleMinLsb, false);
    }
    return Extended(negative, static_cast<std::uint16_t>(biased - kDoubleBias + kBias),
                    (fraction | (1ull << kDoubleFractionBits)) << kDoubleToSignificandShift);
}

Extended Extended::sum(Extended a, Extended b, bool subtract) {
    Parts x = partsOf(a);
    Parts y = partsOf(b);
    y.negative ^= subtract;
    if (y.significand == 0) {
        if (x.significand == 0) return zero(x.negative && y.negative);
        return roundedExtended(x.negative, x.significand, x.exponent, false);
    }
    if (x.significand == 0) return roundedExtended(y.negative, y.significand, y.exponent, false);
    // x is the larger in magnitude; with equal exponents the larger
    // significand (a normal's exponent is never below a subnormal's).
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand))
        std::swap(x, y);
    // Both at bit 63 of 128, one bit of headroom for the carry; bits of y
    // shifted out leave a sticky 1 in the lowest bit, far below where the
    // result rounds, and that makes the sum or difference round as the exact
    // one does.
    const Uint128 big = static_cast<Uint128>(x.significand) << 63;
    Uint128 small = static_cast<Uint128>(y.significand) << 63;
    const int distance = x.exponent - y.exponent;
    if (distance >= 128) {
        small = 1;
    } else if (distance > 0) {
        const bool lost = (small & ((static_cast<Uint128>(1) << distance) - 1)) != 0;
        small = (small >> distance) | lost;
    }
    const Uint128 r = x.negative == y.negative ? big + small : big - small;
    // Exact cancellation gives +0 when rounding to nearest.
    if (r == 0) return Extended();
    return roundedExtended(x.negative, r, x.exponent - 63, false);
}

Extended Extended::productInGeneral(Extended a, Extended b) {
    const Parts x = partsOf(a);
    const Parts y = partsOf(b);
    const bool negative = x.negative != y.negative;
    if (x.significand == 0 || y.significand == 0) return zero(negative);
    return roundedExtended(negative, static_cast<Uint128>(x.significand) * y.significand,
                           x.exponent + y.exponent, false);
}

Extended Extended::quotientInGeneral(Extended a, Extended b) {
    const bool negative = a.signBit() != b.signBit();
    if (a.significand_ == 0) return zero(negative);
    const Parts x = normalised(partsOf(a));
    const Parts y = normalised(partsOf(b));
    // 64 quotient bits from the first division, 64 more from its remainder,
    // and whether anything remains after that.
    const bool shiftLess = x.significand >= y.significand;
    const std::uint64_t hi = shiftLess ? x.significand >> 1 : x.significand;
    const std::uint64_t lo = shiftLess ? x.significand << 63 : 0;
    std::uint64_t r;
    const std::uint64_t q1 = divideWide(hi, lo, y.significand, r);
    const std::uint64_t q2 = divideWide(r, 0, y.significand, r);
    const int e = x.exponent - y.exponent - (shiftLess ? 63 : 64) - 64;
    return roundedExtended(negative, (static_cast<Uint128>(q1) << 64) | q2, e, r != 0);
}

Extended Extended::squareRoot(Extended a) {
    if (a.significand_ == 0) return a;
    const Parts x = normalised(partsOf(a));
    // m * 2^(e - k) with an even power and m in [2^126, 2^128), so that its
    // root has exactly 64 bits; never subnormal, never beyond the range.
    const int k = (x.exponent & 1) == 0 ? 64 : 63;
    const Uint128 m = static_cast<Uint128>(x.significand) << k;
    std::uint64_t root = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const std::uint64_t trial = root | (1ull << bit);
        if (static_cast<Uint128>(trial) * trial <= m) root = trial;
    }
    // The exact root is above root + 1/2 exactly when m - root^2 > root; it
    // is never exactly halfway.
    const Uint128 remainder = m - static_cast<Uint128>(root) * root;
    int exponent = (x.exponent - k) / 2;
    if (remainder > root && ++root == 0) {
        root = kTop;
        ++exponent;
    }
    return Extended(false, static_cast<std::uint16_t>(exponent + kTopBit + kBias), root);
}

double Extended::toDoubleInGeneral() const {
    const Parts x = partsOf(*this);
    std::uint64_t bits = static_cast<std::uint64_t>(x.negative) << kDoubleSignBit;
    if (x.significand != 0) {
        const Rounded r = roundExact(x.significand, x.exponent, false, kDoubleBits, kDoubleMinLsb);
        if (r.significand >> kDoubleFractionBits) {
            const int biased = std::min(r.exponent + kDoubleIntegerExponentOffset,
                                        static_cast<int>(kDoubleExponentMask));
            // Beyond the largest finite double: the infinity, fraction 0.
            const std::uint64_t fraction = biased == static_cast<int>(kDoubleExponentMask)
                                               ? 0
                                               : r.significand & kDoubleFractionMask;
            bits |= static_cast<std::uint64_t>(biased) << kDoubleFractionBits | fraction;
        } else {
            bits |= r.significand;
        }
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

Extended Extended::roundToInteger() const {
    const Parts x = partsOf(*this);
    if (x.significand == 0) return zero(x.negative);
    // On the grid of the integers: below one unit, 2^0.
    const Rounded r = roundExact(x.significand, x.exponent, false, 64, 0);
    if (r.significand == 0) return zero(x.negative);
    const int shift = __builtin_clzll(r.significand);
    return Extended(x.negative, static_cast<std::uint16_t>(r.exponent - shift + kTopBit + kBias),
                    r.significand << shift);
}

namespace {

// Orders magnitudes: subnormals count with the smallest normal's exponent,
// so pseudo-denormals compare equal to the normals they stand for.
Uint128 magnitudeKey(Extended x) {
    return static_cast<Uint128>(std::max<int>(x.biasedExponent(), 1)) << 64 | x.significand();
}

}  // namespace

bool operator==(Extended a, Extended b) {
    if (a.significand() == 0 && b.significand() == 0) return true;
    return a.signBit() == b.signBit() && magnitudeKey(a) == magnitudeKey(b);
}

bool operator<(Extended a, Extended b) {
    if (a.significand() == 0 && b.significand() == 0) return false;
    if (a.signBit() != b.signBit()) return a.signBit();
    return a.signBit() ? magnitudeKey(b) < magnitudeKey(a) : magnitudeKey(a) < magnitudeKey(b);
}

}  // namespace calc
