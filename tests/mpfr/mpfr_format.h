#pragma once

// MPFR as the reference arithmetic: a result computed at the format's
// precision with MPFR's (practically unbounded) exponent, then fitted into the
// format's exponent range with gradual underflow, is the correctly rounded
// result of that format.
// clang-format off
#include <cstdint>  // before mpfr.h, for its intmax_t functions
#include <mpfr.h>
// clang-format on

#include "extended.h"

namespace xcheck {

// An mpfr_t of a fixed precision, freed on scope exit.
class Real {
public:
    explicit Real(mpfr_prec_t precision = 64) { mpfr_init2(v_, precision); }
    ~Real() { mpfr_clear(v_); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    operator mpfr_ptr() { return v_; }
    operator mpfr_srcptr() const { return v_; }
    // For MPFR's macros, which need a pointer.
    mpfr_ptr get() { return v_; }

private:
    mpfr_t v_;
};

// A binary format in MPFR's terms: a value is 0.1b...b * 2^e with
// emin <= e <= emax, and emin places the smallest subnormal at 2^(emin - 1).
struct Format {
    mpfr_prec_t precision;
    mpfr_exp_t emin;
    mpfr_exp_t emax;
};
// x87 extended: smallest subnormal 2^-16445, largest value below 2^16384.
inline constexpr Format kExtendedFormat{64, -16444, 16384};
// IEEE double: smallest subnormal 2^-1074, largest value below 2^1024.
inline constexpr Format kDoubleFormat{53, -1073, 1024};

// r holds a result rounded to f.precision bits with an unbounded exponent,
// `ternary` the sign of (rounded - exact) that MPFR returned. Fits it into
// f's range, rounding again where it is subnormal without double rounding.
// False when the result overflows (r is then infinite).
bool fitToFormat(mpfr_ptr r, int ternary, const Format& f);

// The exact value of an extended number; r needs at least 64 bits.
void setExtended(mpfr_ptr r, calc::Extended x);

// The extended number equal to r, which must be representable (as after
// fitToFormat with kExtendedFormat).
calc::Extended extendedOf(mpfr_srcptr r);

// The extended value nearest to 10^k, ties to even, for 0 <= k <= 4932,
// computed once per k.
mpfr_srcptr nearestPowerOfTen(unsigned k);

// Bitwise identity of two extended numbers, the sign of zero included.
inline bool sameBits(calc::Extended a, calc::Extended b) {
    return a.signBit() == b.signBit() && a.biasedExponent() == b.biasedExponent() &&
           a.significand() == b.significand();
}

}  // namespace xcheck
