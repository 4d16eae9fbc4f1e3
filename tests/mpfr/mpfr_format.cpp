/*
 * Carries numbers between calc::Extended and MPFR and narrows MPFR results to a format's exponent
 * range. A reference result is computed in a Real, passed with its ternary value through
 * fitToFormat, and only then turned into bits by extendedOf. Both conversions are exact for values
 * the format can hold.
 */
#include "mpfr_format.h"

#include <map>
#include <memory>

namespace xcheck {

namespace {
constexpr int kBias = 16383;
// Value of a significand unit in a subnormal (and the smallest normal).
constexpr long kSubnormalUnitExponent = 1 - kBias - 63;
}  // namespace

bool fitToFormat(mpfr_ptr r, int ternary, const Format& f) {
    // The exponent range is MPFR's own global state, so it is saved here and restored below;
    // otherwise later computations would run in the narrow range.
    const mpfr_exp_t oldMin = mpfr_get_emin();
    const mpfr_exp_t oldMax = mpfr_get_emax();
    mpfr_set_emin(f.emin);
    mpfr_set_emax(f.emax);
    // This must precede mpfr_subnormalize, which needs an exponent in range and the updated
    // ternary value to avoid rounding twice.
    ternary = mpfr_check_range(r, ternary, MPFR_RNDN);
    mpfr_subnormalize(r, ternary, MPFR_RNDN);
    mpfr_set_emin(oldMin);
    mpfr_set_emax(oldMax);
    return !mpfr_inf_p(r);
}

void setExtended(mpfr_ptr r, calc::Extended x) {
    const int biased = x.biasedExponent();
    mpfr_set_uj(r, x.significand(), MPFR_RNDN);
    // For 1.0, biased 16383 and significand 2^63 give 2^63 * 2^-63. A biased exponent of 0 has the
    // same unit as 1.
    mpfr_mul_2si(r, r, biased == 0 ? kSubnormalUnitExponent : biased - kBias - 63, MPFR_RNDN);
    if (x.signBit()) mpfr_neg(r, r, MPFR_RNDN);
}

calc::Extended extendedOf(mpfr_srcptr r) {
    const bool negative = mpfr_signbit(r) != 0;
    if (mpfr_zero_p(r)) return calc::Extended::fromBits(negative, 0, 0);
    // |r| lies in [2^(e-1), 2^e).
    const mpfr_exp_t e = mpfr_get_exp(r);
    // For 1.0, e is 1 and biased 16383; for 2^-16445, e is -16444 and biased -62, so the subnormal
    // branch scales it to significand 1.
    long biased = e - 1 + kBias;
    Real scaled(64);
    mpfr_abs(scaled, r, MPFR_RNDN);
    if (biased >= 1) {
        mpfr_mul_2si(scaled, scaled, 64 - e, MPFR_RNDN);
    } else {
        mpfr_mul_2si(scaled, scaled, -kSubnormalUnitExponent, MPFR_RNDN);
        biased = 0;
    }
    return calc::Extended::fromBits(negative, static_cast<std::uint16_t>(biased),
                                    static_cast<std::uint64_t>(mpfr_get_uj(scaled, MPFR_RNDN)));
}

mpfr_srcptr nearestPowerOfTen(unsigned k) {
    static std::map<unsigned, std::unique_ptr<Real>> cache;
    // The map owns each Real through a pointer, so a returned pointer stays valid while later
    // powers are added.
    std::unique_ptr<Real>& p = cache[k];
    if (!p) {
        p = std::make_unique<Real>(64);
        mpfr_ui_pow_ui(*p, 10, k, MPFR_RNDN);
    }
    return *p;
}

}  // namespace xcheck
