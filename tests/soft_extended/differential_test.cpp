// The software extended number against the x87 unit itself, bit for bit and
// failure for failure, on operands aimed at the edges of the format and on
// uniform random bits. KALKULATOR_DIFFERENTIAL_OPS sets the number of
// operations per kind (the long run, labelled long, does ten million);
// KALKULATOR_TEST_SEED picks another sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "edge_operands.h"
#include "errors.h"
#include "extended.h"
#include "long_double_view.h"

namespace softcheck {
namespace {

using calc::Extended;
using testsupport::fromLongDouble;
using testsupport::toLongDouble;

enum class Failure { None, InvalidOp, ZeroDivide, Overflow };

// What one operation gave: a failure, or the bits of its result (an extended
// number's sign, exponent and significand; a double's 64 bits; a truth value).
struct Outcome {
    Failure failure = Failure::None;
    std::uint16_t top = 0;
    std::uint64_t bits = 0;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome of(Extended x) {
    return {Failure::None,
            static_cast<std::uint16_t>((x.signBit() ? 0x8000 : 0) | x.biasedExponent()),
            x.significand()};
}
Outcome of(long double x) { return of(fromLongDouble(x)); }
Outcome of(double d) {
    Outcome o;
    std::memcpy(&o.bits, &d, sizeof d);
    return o;
}
Outcome of(bool b) { return {Failure::None, 0, b}; }
Outcome failed(Failure f) { return {f, 0, 0}; }

// The software side: the failures as the core throws them.
template <class Op>
Outcome soft(Op op) {
    try {
        return of(op());
    } catch (const calc::EInvalidOp&) {
        return failed(Failure::InvalidOp);
    } catch (const calc::EZeroDivide&) {
        return failed(Failure::ZeroDivide);
    } catch (const calc::EOverflow&) {
        return failed(Failure::Overflow);
    }
}

// The hardware side: what the unit computes, and the failure rules read off
// its operands and result.
Outcome finiteOrOverflow(long double r) {
    return std::isinf(r) ? failed(Failure::Overflow) : of(r);
}

struct Operands {
    Operands() = default;
    explicit Operands(Extended x, Extended y = Extended()) : a(x), b(y) {}
    Extended a, b;
    double d = 0;
    std::int64_t n = 0;
};

struct Kind {
    const char* name;
    Operands (*make)(EdgeOperands&);
    Outcome (*soft)(const Operands&);
    Outcome (*hard)(const Operands&);
};

Operands one(EdgeOperands& src) { return Operands(src.extended()); }

// Pairs for a sum: independent, aligned so that the smaller operand's bits
// reach just past the larger one's (ties and near-ties), the same magnitude
// with a few low bits changed (cancellation), both near one end.
Operands forSum(EdgeOperands& src) {
    Operands o(src.extended(), src.extended());
    switch (src.between(0, 6)) {
        case 0:
        case 1: break;
        case 2:
        case 3: {
            const int biased = src.biasedExponent();
            o.a = EdgeOperands::make(src.sign(), biased, src.significand());
            o.b = EdgeOperands::make(src.sign(), biased - src.between(0, 130), src.significand());
            break;
        }
        case 4: {
            // Just past the larger operand's last bit: a half, a half and a
            // little, a little below a half, where only a sticky bit tells.
            static const std::uint64_t kTails[] = {EdgeOperands::kTop, EdgeOperands::kTop | 1,
                                                   ~0ull, EdgeOperands::kTop | 3};
            const int biased = src.biasedExponent();
            o.a = EdgeOperands::make(src.sign(), biased, src.significand());
            o.b = EdgeOperands::make(src.sign(), biased - src.between(63, 66),
                                     kTails[src.between(0, 3)]);
            break;
        }
        case 5: {
            const std::uint64_t s = o.a.significand() ^ (src.bits() >> src.between(40, 63));
            o.b = Extended::fromBits(src.sign(), o.a.biasedExponent(),
                                     o.a.biasedExponent() == 0 ? s >> 1 : s | EdgeOperands::kTop);
            break;
        }
        default: {
            const int biased = src.chance(50) ? src.between(-2, 3) : EdgeOperands::kMaxFinite;
            o.a = EdgeOperands::make(src.sign(), biased, src.significand());
            o.b = EdgeOperands::make(src.sign(), biased - src.between(0, 2), src.significand());
        }
    }
    return o;
}

// Pairs for a product or quotient: independent; odd significands whose exact
// product has 64 to 66 bits (ties and near-ties); exponents that put the
// result near the subnormal range or the overflow threshold; powers of two
// that shift the other operand into the subnormal range; zeros.
Operands forProduct(EdgeOperands& src) {
    Operands o(src.extended(), src.extended());
    const int k = EdgeOperands::kBias;
    switch (src.between(0, 7)) {
        case 0:
        case 1: break;
        case 2: {
            const int wa = src.between(1, 64);
            const int wb = std::max(1, std::min(64, src.between(64, 66) - wa));
            o.a = EdgeOperands::make(src.sign(), k + src.between(-40, 40), src.oddOfWidth(wa));
            o.b = EdgeOperands::make(src.sign(), k + src.between(-40, 40), src.oddOfWidth(wb));
            break;
        }
        case 3: {
            // Product near 2^-16382 or near 2^16384, quotient likewise.
            const int target = src.chance(50) ? src.between(-70, 3) : src.between(-3, 2);
            const int ea = src.between(1, EdgeOperands::kMaxFinite);
            const int base = target < 0 || target > 0 ? 1 : 0;
            const int wanted = base == 1 ? 1 + target : EdgeOperands::kMaxFinite + target;
            // a * b has the biased exponent ea + eb - k (+1); a / b has ea - eb + k.
            int eb = src.chance(50) ? wanted - ea + k : ea - wanted + k;
            eb = std::max(1, std::min(EdgeOperands::kMaxFinite, eb));
            o.a = EdgeOperands::make(src.sign(), ea, src.significand());
            o.b = EdgeOperands::make(src.sign(), eb, src.significand());
            break;
        }
        case 4: o.b = EdgeOperands::make(src.sign(), src.between(1, k), EdgeOperands::kTop); break;
        // A number near the bottom scaled by a small power of two: exact
        // ties of the subnormal rounding.
        case 6:
            o.a = EdgeOperands::make(src.sign(), src.between(1, 70), src.significand());
            o.b = EdgeOperands::make(src.sign(), k + src.between(-70, 70), EdgeOperands::kTop);
            break;
        case 5: o.b = Extended::fromBits(src.sign(), 0, 0); break;
        default: break;
    }
    return o;
}

// Rounding to 53 bits: ties and near-ties at bit 11 and, in the double's
// subnormal range, higher up; the double's overflow threshold.
Operands forDouble(EdgeOperands& src) {
    const int k = EdgeOperands::kBias;
    switch (src.between(0, 3)) {
        case 0: return one(src);
        case 1: {
            const int biased = k - 1022 - src.between(-2, 60);
            const int tail = std::min(63, 11 + std::max(0, k - 1022 - biased));
            return Operands(
                EdgeOperands::make(src.sign(), biased, src.withHalfTail(src.bits(), tail)));
        }
        case 2: {
            const std::uint64_t s = 0xFFFFFFFFFFFFFA00u + (src.bits() >> 54);
            return Operands(EdgeOperands::make(src.sign(), k + 1023 + src.between(0, 1), s));
        }
        default:
            return Operands(EdgeOperands::make(src.sign(), src.biasedExponent(),
                                               src.withHalfTail(src.bits(), src.between(1, 63))));
    }
}

// Rounding to an integer: halves and near-halves at the units bit, from
// below one up to where every value is an integer.
Operands forInteger(EdgeOperands& src) {
    if (src.chance(25)) return one(src);
    const int scale = src.between(-3, 66);
    const int tail = 63 - scale;
    std::uint64_t s = src.significand();
    if (tail >= 1 && tail <= 63) s = src.withHalfTail(s, tail);
    return Operands(EdgeOperands::make(src.sign(), EdgeOperands::kBias + scale, s));
}

// Square roots: anything (the negative ones fail), exact squares, subnormals.
Operands forRoot(EdgeOperands& src) {
    if (src.chance(30)) {
        const std::uint64_t r = src.bits() >> src.between(32, 63) | 1;
        const Extended root = Extended::fromInteger(static_cast<std::int64_t>(r));
        const int shift = 2 * src.between(-8000, 8000);
        Extended square = root * root;
        square =
            Extended::fromBits(false, static_cast<std::uint16_t>(square.biasedExponent() + shift),
                               square.significand());
        return Operands(square);
    }
    return one(src);
}

// Comparisons: equal values, neighbours, both zeros, a pseudo-denormal and
// the normal it stands for, and unrelated pairs.
Operands forComparison(EdgeOperands& src) {
    Operands o(src.extended(), src.extended());
    switch (src.between(0, 4)) {
        case 0: o.b = o.a; break;
        case 1:
            o.b = Extended::fromBits(o.a.signBit() ^ src.chance(30), o.a.biasedExponent(),
                                     o.a.significand() + (src.sign() ? 1 : -1));
            if (o.b.biasedExponent() != 0 && !(o.b.significand() >> 63)) o.b = o.a;
            break;
        case 2:
            o.a = Extended::fromBits(src.sign(), 0, 0);
            o.b = Extended::fromBits(src.sign(), 0, src.chance(50) ? 0 : 1);
            break;
        case 3: {
            const std::uint64_t s = src.significand();
            const bool negative = src.sign();
            o.a = Extended::fromBits(negative, 0, s);
            o.b = Extended::fromBits(negative, 1, s);
            break;
        }
        default: break;
    }
    return o;
}

// Operands built on and beside the rounding ties themselves, where random
// bits land too rarely to tell a correct rounding from one that is off by a
// remainder unit or a lost sticky bit.
using Wide = EdgeOperands::Wide;
constexpr std::uint64_t kTop = EdgeOperands::kTop;
constexpr int kBias = EdgeOperands::kBias;
constexpr int kMaxFinite = EdgeOperands::kMaxFinite;
// The biased exponent of a result's top bit, less the bias and the 63 places
// down to its last bit: value = significand * 2^(biased - kLastBit).
constexpr int kLastBit = kBias + 63;

// Where a constructed result lands: subnormal or among the smallest normals,
// in the last binade or just beyond it (an overflow), or anywhere between.
int resultExponent(EdgeOperands& src) {
    switch (src.between(0, 3)) {
        case 0: return src.between(-66, 2);
        case 1: return src.between(kMaxFinite - 2, kMaxFinite + 1);
        default: return src.between(3, kMaxFinite - 3);
    }
}

// Biased exponents of two normal operands whose difference (for a quotient)
// or sum (for a product) is `target`; the second is uniform over what the
// range allows, which is never empty for the targets used here.
std::pair<int, int> exponentsFor(EdgeOperands& src, int target, bool quotient) {
    const int lo = quotient ? std::max(1, 1 - target) : std::max(1, target - kMaxFinite);
    const int hi =
        quotient ? std::min(kMaxFinite, kMaxFinite - target) : std::min(kMaxFinite, target - 1);
    const int eb = src.between(lo, hi);
    return {quotient ? target + eb : target - eb, eb};
}

Extended bits(bool negative, int biased, std::uint64_t significand) {
    return Extended::fromBits(negative, static_cast<std::uint16_t>(biased), significand);
}

// Quotients a hair from a tie. With B odd, A * 2^s = Q * B + R for a 64-bit Q
// and a remainder R chosen beside B / 2 (or near 0 or B): the exact quotient
// Q + R / B lies within a few 1/B of Q + 1/2 (an exact tie is impossible for
// 64-bit operands), or of Q or Q + 1. In the normal range the 64-bit rounding
// rests on R alone; where the result is the smallest normal or near the
// overflow threshold the long division's second word is exactly 2^63 for
// R = (B + 1) / 2, and only what remains after it says "above the tie".
Operands quotientBesideTie(EdgeOperands& src) {
    for (;;) {
        const std::uint64_t b = src.significand() | kTop | 1;
        const std::uint64_t half = b / 2;
        std::uint64_t r;
        switch (src.between(0, 5)) {
            case 0: r = static_cast<std::uint64_t>(src.between(0, 2)); break;
            case 1: r = b - 1 - static_cast<std::uint64_t>(src.between(0, 1)); break;
            default: r = half + static_cast<std::uint64_t>(src.between(-2, 3)); break;
        }
        // Q * B + R = 0 modulo 2^s, and Q has its top bit.
        const int s = src.chance(50) ? 63 : 64;
        std::uint64_t q = (0 - r * EdgeOperands::inverseOdd(b)) & (s == 64 ? ~0ull : kTop - 1);
        if (s == 63) q |= kTop;
        if (!(q & kTop)) continue;
        const Wide a = (static_cast<Wide>(q) * b + r) >> s;
        if (a >> 64 || !(a >> 63)) continue;
        // a / b = (Q + R / B) * 2^(ea - eb - s), Q's top bit at 2^63.
        const auto [ea, eb] = exponentsFor(src, resultExponent(src) + s - kLastBit, true);
        return Operands(bits(src.sign(), ea, static_cast<std::uint64_t>(a)),
                        bits(src.sign(), eb, b));
    }
}

// Quotients on and beside a tie of the subnormal rounding, at every width:
// a = q * B + r with q odd of w bits, B odd and r in {-1, 0, 1}, scaled so that
// q's last bit is half the smallest subnormal step (or the step itself, or a
// quarter of it).
Operands quotientSubnormalTie(EdgeOperands& src) {
    const int wq = src.between(1, 63);
    const int wb = src.between(1, 64 - wq);
    const std::uint64_t q = src.oddOfWidth(wq) >> (64 - wq);
    const std::uint64_t b = src.oddOfWidth(wb) >> (64 - wb);
    std::uint64_t a = q * b;
    const int r = src.between(-1, 1);
    if (a > 1 || r >= 0) a += static_cast<std::uint64_t>(r);
    const int eb = src.between(70, 16000);
    // a / b = (q + r / B) * 2^lsb; 2^-16445 is the smallest subnormal.
    const int lsb = -16446 + (src.chance(70) ? 0 : src.between(-1, 1));
    return Operands(EdgeOperands::scaled(src.sign(), a, eb + lsb),
                    EdgeOperands::scaled(src.sign(), b, eb));
}

// Products that drop exactly half a unit in the last place, or that and one
// bit more or less: A odd, and B from A's inverse so that the bits below the
// 64 kept are 10...0 plus -1, 0 or 1.
Operands productBesideHalf(EdgeOperands& src) {
    for (;;) {
        const std::uint64_t a = src.significand() | kTop | 1;
        const auto delta = static_cast<std::uint64_t>(src.between(-1, 1));
        // A 128-bit product drops its low word, a 127-bit one its low 63 bits.
        const bool full = src.chance(50);
        std::uint64_t b = ((full ? kTop : kTop >> 1) + delta) * EdgeOperands::inverseOdd(a);
        // Setting the top bit adds 2^63 * A: nothing to the low 63 bits.
        if (full && !(b & kTop)) continue;
        b |= kTop;
        if (static_cast<bool>((static_cast<Wide>(a) * b) >> 127) != full) continue;
        const auto [ea, eb] = exponentsFor(src, resultExponent(src) + kBias - full, false);
        return Operands(bits(src.sign(), ea, a), bits(src.sign(), eb, b));
    }
}

// Products just below a power of two, B = (2^127 - 1) / A - k, whose
// rounding carries into the next power at times.
Operands productCarry(EdgeOperands& src) {
    for (;;) {
        const std::uint64_t a = src.significand() | kTop;
        const std::uint64_t b =
            static_cast<std::uint64_t>(((static_cast<Wide>(1) << 127) - 1) / a) -
            static_cast<std::uint64_t>(src.between(0, 1));
        if (!(b & kTop)) continue;
        const auto [ea, eb] = exponentsFor(src, resultExponent(src) + kBias, false);
        return Operands(bits(src.sign(), ea, a), bits(src.sign(), eb, b));
    }
}

// Exact products of odd numbers of wa and wb bits with their last bit at half
// the smallest subnormal step (a tie, at every subnormal width) or a place
// lower (beside one); where the operands are short, their low zeros make the
// rounding drop more than 64 bits of the 128.
Operands productSubnormalTie(EdgeOperands& src) {
    const int wa = src.between(1, 64);
    const int wb = src.between(1, std::min(64, 65 - wa));
    // value = oddA * oddB * 2^(ea + eb - 2 * kLastBit + (64 - wa) + (64 - wb))
    const int lsb = -16446 - (src.chance(75) ? 0 : 1);
    const auto [ea, eb] = exponentsFor(src, lsb + 2 * kLastBit - 128 + wa + wb, false);
    return Operands(bits(src.sign(), ea, src.oddOfWidth(wa)),
                    bits(src.sign(), eb, src.oddOfWidth(wb)));
}

// Square roots a hair from a tie. The root sees the significand shifted by k
// (64 when the exponent of its last bit is even, 63 when odd) into
// [2^126, 2^128); for m = r^2 + r + delta the exact root lies about
// (delta - 1/4) / (2r) from r + 1/2. delta is even, so 1 - 4 delta = (2r + 1)^2
// has a solution modulo 2^(k + 2) and m keeps its low k bits zero; delta = 0
// leaves only the significands 2^63 + 1 and 2^64 - 1.
Operands rootBesideTie(EdgeOperands& src) {
    for (;;) {
        const std::int64_t delta =
            src.chance(25) ? 0 : 2 * static_cast<std::int64_t>(src.between(-1000, 1000));
        const int k = src.chance(50) ? 64 : 63;
        const Wide kMask = k == 64 ? ~static_cast<std::uint64_t>(0) : kTop - 1;
        const Wide d = 1 - 4 * static_cast<Wide>(delta);
        const Wide s = EdgeOperands::oddSquareRoot(d, k + 2);
        // r and -1 - r both solve r^2 + r + delta = 0 modulo 2^k.
        Wide r = ((s - 1) >> 1) & kMask;
        if (src.chance(50)) r = kMask - r;
        if (k == 63) r |= kTop;
        const Wide m = r * r + r + static_cast<Wide>(delta);
        // m must lie in [2^(63 + k), 2^(64 + k)): one significand's worth.
        if (r < kTop || (k == 63 && m >> 127) || (k == 64 && !(m >> 127))) continue;
        if ((m & kMask) != 0) continue;
        const auto significand = static_cast<std::uint64_t>(m >> k);
        // The last bit's exponent, biased - kLastBit, even for k = 64.
        int biased = src.between(1, kMaxFinite - 1);
        if (((biased - kLastBit) & 1) != (k == 63)) ++biased;
        return Operands(bits(false, biased, significand));
    }
}

// Sums and differences of operands 0-3, 62-66 or 126-130 places apart: the
// smaller one's bits end just past the larger one's, past its rounding bit,
// or far below it where only a sticky bit is left.
Operands sumAtGap(EdgeOperands& src) {
    static const int kGaps[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 126, 127, 128, 129, 130};
    static const std::uint64_t kSmaller[] = {kTop,     kTop | 1,         ~0ull,
                                             kTop | 3, kTop | kTop >> 1, ~0ull - 1};
    const int gap = kGaps[src.between(0, 13)];
    const int biased = src.biasedExponent();
    const std::uint64_t s = src.chance(50) ? kSmaller[src.between(0, 5)] : src.significand();
    Operands o(EdgeOperands::make(src.sign(), biased, src.significand()),
               EdgeOperands::make(src.sign(), biased - gap, s));
    if (src.chance(50)) std::swap(o.a, o.b);
    return o;
}

// Conversions to double at every width of its subnormal range: the top bit
// at 2^(-1023 - j) for j = -1 (the smallest normal) to 53, the bits below the
// double's last place on, just below or just above a half, and the bits above
// them all ones at times, so that rounding up carries into the next binade.
Operands doubleAtSubnormalWidth(EdgeOperands& src) {
    const int j = src.between(-1, 53);
    const int dropped = 12 + j;  // of the 64 bits, those below 2^-1074
    std::uint64_t s = src.chance(25) ? ~0ull : src.bits() | kTop;
    if (dropped <= 63)
        s = src.withHalfTail(s, dropped);
    else if (dropped == 64)  // half the smallest subnormal, or a little more
        s = kTop | static_cast<std::uint64_t>(src.between(0, 1));
    return Operands(EdgeOperands::make(src.sign(), kBias - 1023 - j, s));
}

// Rounding to an integer at every units position: the top bit at 2^t for
// t = -2 to 66, the bits below the units on, just below or just above a half,
// the bits above them all ones at times (a carry into the next power of two).
Operands integerAtEveryUnit(EdgeOperands& src) {
    const int t = src.between(-2, 66);
    const int below = 63 - t;  // significand bits below the units
    std::uint64_t s = src.chance(25) ? ~0ull : src.bits() | kTop;
    if (below >= 1 && below <= 63)
        s = src.withHalfTail(s, below);
    else if (below == 64)  // a half, or a little more
        s = kTop | static_cast<std::uint64_t>(src.between(0, 1));
    return Operands(EdgeOperands::make(src.sign(), kBias + t, s));
}

// Each kind's random operands beside its constructed ones.
Operands forAddition(EdgeOperands& src) { return src.chance(30) ? sumAtGap(src) : forSum(src); }

Operands forMultiplication(EdgeOperands& src) {
    switch (src.between(0, 9)) {
        case 0:
        case 1: return productBesideHalf(src);
        case 2: return productSubnormalTie(src);
        case 3: return productCarry(src);
        default: return forProduct(src);
    }
}

Operands forDivision(EdgeOperands& src) {
    switch (src.between(0, 9)) {
        case 0:
        case 1:
        case 2: return quotientBesideTie(src);
        case 3: return quotientSubnormalTie(src);
        default: return forProduct(src);
    }
}

Operands forSquareRoot(EdgeOperands& src) {
    return src.chance(30) ? rootBesideTie(src) : forRoot(src);
}

Operands forConversionToDouble(EdgeOperands& src) {
    return src.chance(30) ? doubleAtSubnormalWidth(src) : forDouble(src);
}

Operands forRoundingToInteger(EdgeOperands& src) {
    return src.chance(30) ? integerAtEveryUnit(src) : forInteger(src);
}

long double la(const Operands& o) { return toLongDouble(o.a); }
long double lb(const Operands& o) { return toLongDouble(o.b); }

const Kind kKinds[] = {
    {"add", forAddition, [](const Operands& o) { return soft([&] { return o.a + o.b; }); },
     [](const Operands& o) { return finiteOrOverflow(la(o) + lb(o)); }},
    {"subtract", forAddition, [](const Operands& o) { return soft([&] { return o.a - o.b; }); },
     [](const Operands& o) { return finiteOrOverflow(la(o) - lb(o)); }},
    {"multiply", forMultiplication,
     [](const Operands& o) { return soft([&] { return o.a * o.b; }); },
     [](const Operands& o) { return finiteOrOverflow(la(o) * lb(o)); }},
    {"divide", forDivision, [](const Operands& o) { return soft([&] { return o.a / o.b; }); },
     [](const Operands& o) {
         if (lb(o) == 0) return failed(la(o) == 0 ? Failure::InvalidOp : Failure::ZeroDivide);
         return finiteOrOverflow(la(o) / lb(o));
     }},
    {"add unchecked", forAddition,
     [](const Operands& o) { return soft([&] { return addUnchecked(o.a, o.b); }); },
     [](const Operands& o) { return of(la(o) + lb(o)); }},
    {"multiply unchecked", forMultiplication,
     [](const Operands& o) { return soft([&] { return multiplyUnchecked(o.a, o.b); }); },
     [](const Operands& o) { return of(la(o) * lb(o)); }},
    {"divide unchecked", forDivision,
     [](const Operands& o) {
         if (o.b.significand() == 0) return failed(Failure::ZeroDivide);
         return soft([&] { return divideUnchecked(o.a, o.b); });
     },
     [](const Operands& o) {
         if (lb(o) == 0) return failed(Failure::ZeroDivide);
         return of(la(o) / lb(o));
     }},
    {"square root", forSquareRoot,
     [](const Operands& o) { return soft([&] { return sqrt(o.a); }); },
     [](const Operands& o) {
         if (la(o) < 0) return failed(Failure::InvalidOp);
         return of(__builtin_sqrtl(la(o)));
     }},
    {"to double", forConversionToDouble,
     [](const Operands& o) { return soft([&] { return o.a.toDouble(); }); },
     [](const Operands& o) {
         const double d = static_cast<double>(la(o));
         return std::isinf(d) ? failed(Failure::Overflow) : of(d);
     }},
    {"round to integer", forRoundingToInteger,
     [](const Operands& o) { return soft([&] { return o.a.roundToInteger(); }); },
     [](const Operands& o) { return of(__builtin_rintl(la(o))); }},
    {"equal", forComparison, [](const Operands& o) { return of(o.a == o.b); },
     [](const Operands& o) { return of(la(o) == lb(o)); }},
    {"less", forComparison, [](const Operands& o) { return of(o.a < o.b); },
     [](const Operands& o) { return of(la(o) < lb(o)); }},
    {"from integer",
     [](EdgeOperands& src) {
         Operands o;
         o.n = src.integer();
         return o;
     },
     [](const Operands& o) { return of(Extended::fromInteger(o.n)); },
     [](const Operands& o) { return of(static_cast<long double>(o.n)); }},
    {"from double",
     [](EdgeOperands& src) {
         Operands o;
         o.d = src.binary64();
         return o;
     },
     [](const Operands& o) { return of(Extended::fromDouble(o.d)); },
     [](const Operands& o) { return of(static_cast<long double>(o.d)); }},
};

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

std::string show(Extended x) {
    char text[48];
    std::snprintf(text, sizeof text, "%c%04X:%016llX", x.signBit() ? '-' : '+', x.biasedExponent(),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

std::string show(const Outcome& o) {
    static const char* const kFailures[] = {"", "EInvalidOp", "EZeroDivide", "EOverflow"};
    if (o.failure != Failure::None) return kFailures[static_cast<int>(o.failure)];
    char text[48];
    std::snprintf(text, sizeof text, "%04X:%016llX", o.top,
                  static_cast<unsigned long long>(o.bits));
    return text;
}

std::string show(const Operands& o) {
    char text[64];
    std::snprintf(text, sizeof text, " double %a integer %lld", o.d, static_cast<long long>(o.n));
    return show(o.a) + " " + show(o.b) + text;
}

// The x87 unit at 64-bit precision, rounding to nearest, everything masked,
// whatever the core's environment does.
void setX87Control() {
    const std::uint16_t control = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
}

class Differential : public testing::TestWithParam<Kind> {};

TEST_P(Differential, SoftwareMatchesTheX87Unit) {
    const Kind& kind = GetParam();
    const std::uint64_t count = envNumber("KALKULATOR_DIFFERENTIAL_OPS", 200000);
    const std::uint64_t seed = envNumber("KALKULATOR_TEST_SEED", 20261221);
    setX87Control();
    EdgeOperands src(seed ^ std::hash<std::string>{}(kind.name));
    std::uint64_t mismatches = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Operands o = kind.make(src);
        const Outcome s = kind.soft(o);
        const Outcome h = kind.hard(o);
        if (s == h) continue;
        if (++mismatches <= 10)
            ADD_FAILURE() << kind.name << " " << show(o) << ": x87 " << show(h) << ", software "
                          << show(s);
    }
    std::printf("%s: %llu operations, %llu mismatches, seed %llu\n", kind.name,
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(mismatches),
                static_cast<unsigned long long>(seed));
    EXPECT_EQ(mismatches, 0u);
}

std::string kindName(const testing::TestParamInfo<Kind>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, Differential, testing::ValuesIn(kKinds), kindName);

}  // namespace
}  // namespace softcheck
