// The integer-register multiply and divide that the conversions use, against
// MPFR at 64 bits and against the x87 unit itself.
#include <gtest/gtest.h>

#include <cstdio>

#include "long_double_view.h"
#include "mismatch_log.h"
#include "mpfr_format.h"
#include "operand_source.h"
#include "unpacked_extended.h"

namespace xcheck {
namespace {

using calc::Uint128;
using calc::Unpacked;

constexpr std::uint64_t kTop = 1ull << 63;

void setUnpacked(mpfr_ptr r, Unpacked u) {
    mpfr_set_uj(r, u.significand, MPFR_RNDN);
    mpfr_mul_2si(r, r, u.exponent, MPFR_RNDN);
}

Unpacked unpackedOf(mpfr_srcptr r) {
    const mpfr_exp_t e = mpfr_get_exp(r);
    Real scaled(64);
    mpfr_mul_2si(scaled, r, 64 - e, MPFR_RNDN);
    return {static_cast<std::uint64_t>(mpfr_get_uj(scaled, MPFR_RNDN)), static_cast<int>(e - 64)};
}

Unpacked unpackedOf(calc::Extended x) { return {x.significand(), x.biasedExponent() - 16383 - 63}; }

bool operator==(Unpacked a, Unpacked b) {
    return a.significand == b.significand && a.exponent == b.exponent;
}

std::string describe(Unpacked u) {
    char text[48];
    std::snprintf(text, sizeof text, "%016llX*2^%d", static_cast<unsigned long long>(u.significand),
                  u.exponent);
    return text;
}

std::uint64_t mulMod(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return static_cast<std::uint64_t>(static_cast<Uint128>(a) * b % m);
}

// A dividend whose quotient by the odd divisor b, scaled to 64 bits, leaves
// the remainder (b - 1) / 2 or (b + 1) / 2: one unit from an exact half, as
// close as a quotient of 64-bit numbers comes to a tie. 0 when no such
// dividend has 64 bits.
std::uint64_t nearHalfDividend(std::uint64_t b, bool above) {
    const std::uint64_t remainder = b / 2 + (above ? 1 : 0);
    // The inverse of 2 modulo b, raised to 63 and to 64.
    std::uint64_t inverse = 1;
    for (int i = 0; i < 63; ++i) inverse = mulMod(inverse, b / 2 + 1, b);
    // Below b the dividend is scaled by 2^64, from b on by 2^63.
    const std::uint64_t below = mulMod(remainder, mulMod(inverse, b / 2 + 1, b), b);
    if (below >= kTop) return below;
    const std::uint64_t fromB = mulMod(remainder, inverse, b);
    return fromB < ~b ? fromB + b : 0;
}

enum class Kind { Random, Tie, Exact, Equalish };

Kind pickKind(OperandSource& src) {
    const int k = static_cast<int>(src.between(0, 9));
    return k < 4 ? Kind::Random : k < 7 ? Kind::Tie : k < 9 ? Kind::Exact : Kind::Equalish;
}

int anyExponent(OperandSource& src) { return static_cast<int>(src.between(-8000, 8000)); }

TEST(UnpackedMultiply, RoundsLikeMpfrAndTheX87Unit) {
    OperandSource src(testSeed() + 20);
    MismatchLog log;
    for (int i = 0; i < 300000; ++i) {
        Unpacked a{src.significand(), anyExponent(src)};
        Unpacked b{src.significand(), anyExponent(src)};
        if (pickKind(src) == Kind::Tie) {
            // Odd factors whose product has 65 bits: an exact half.
            const int wa = static_cast<int>(src.between(2, 63));
            a.significand = src.oddOfWidth(wa);
            b.significand =
                src.oddOfWidth(std::min(64, 65 - wa + static_cast<int>(src.between(0, 1))));
        }
        const Unpacked got = calc::multiply(a, b);
        Real x, y, r;
        setUnpacked(x, a);
        setUnpacked(y, b);
        mpfr_mul(r, x, y, MPFR_RNDN);
        const Unpacked mpfr = unpackedOf(r);
        const Unpacked x87 = unpackedOf(
            testsupport::fromLongDouble(testsupport::toLongDouble(calc::pack(a, false)) *
                                        testsupport::toLongDouble(calc::pack(b, false))));
        if (!(got == mpfr) || !(got == x87))
            log.add(describe(a) + " * " + describe(b) + ": MPFR " + describe(mpfr) + ", x87 " +
                    describe(x87) + ", got " + describe(got));
    }
    log.expectNone("multiply");
}

TEST(UnpackedDivide, RoundsLikeMpfrAndTheX87Unit) {
    OperandSource src(testSeed() + 21);
    MismatchLog log;
    for (int i = 0; i < 300000; ++i) {
        Unpacked a{src.significand(), anyExponent(src)};
        Unpacked b{src.significand(), anyExponent(src)};
        switch (pickKind(src)) {
            case Kind::Tie: {
                b.significand |= 1;
                const std::uint64_t n = nearHalfDividend(b.significand, src.chance(50));
                if (n != 0) a.significand = n;
                break;
            }
            case Kind::Exact: {
                // An exact quotient of 64 - w bits.
                const int w = static_cast<int>(src.between(1, 63));
                const std::uint64_t d = src.oddOfWidth(w) >> (64 - w);
                const std::uint64_t q = src.oddOfWidth(64 - w) >> w;
                b.significand = d << __builtin_clzll(d);
                a.significand = (d * q) << __builtin_clzll(d * q);
                break;
            }
            case Kind::Equalish:
                // Around a = b, where the dividend's scaling changes.
                a.significand = b.significand + static_cast<std::uint64_t>(src.between(-2, 2));
                if (!(a.significand & kTop)) a.significand = b.significand;
                break;
            case Kind::Random: break;
        }
        const Unpacked got = calc::divide(a, b);
        Real x, y, r;
        setUnpacked(x, a);
        setUnpacked(y, b);
        mpfr_div(r, x, y, MPFR_RNDN);
        const Unpacked mpfr = unpackedOf(r);
        const Unpacked x87 = unpackedOf(
            testsupport::fromLongDouble(testsupport::toLongDouble(calc::pack(a, false)) /
                                        testsupport::toLongDouble(calc::pack(b, false))));
        if (!(got == mpfr) || !(got == x87))
            log.add(describe(a) + " / " + describe(b) + ": MPFR " + describe(mpfr) + ", x87 " +
                    describe(x87) + ", got " + describe(got));
    }
    log.expectNone("divide");
}

// The dividends built above do land one unit from a half, or the divide
// test would not be probing ties at all.
TEST(UnpackedDivide, NearHalfDividendsLeaveAHalfRemainderPlusOrMinusOne) {
    OperandSource src(testSeed() + 22);
    int built = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t b = src.significand() | 1;
        const bool above = src.chance(50);
        const std::uint64_t a = nearHalfDividend(b, above);
        if (a == 0) continue;
        ++built;
        const Uint128 n = static_cast<Uint128>(a) << (a >= b ? 63 : 64);
        const std::uint64_t r = static_cast<std::uint64_t>(n % b);
        EXPECT_EQ(r, b / 2 + (above ? 1 : 0)) << a << " / " << b;
    }
    EXPECT_GT(built, 500);
}

}  // namespace
}  // namespace xcheck
