/*
 * Rounds after every digit and every scaling step, so the result carries the errors those steps
 * accumulate and may differ from the correctly rounded value of the text. The sign is applied
 * last, which keeps a negative zero.
 */
#include "text_to_real_reference.h"

#include "mpfr_format.h"

namespace xcheck {

std::optional<calc::Extended> referenceTextToReal(bool negative, std::string_view digits, long n) {
    Real v(64);
    mpfr_set_zero(v, 1);
    for (const char c : digits) {
        if (!fitToFormat(v, mpfr_mul_ui(v, v, 10, MPFR_RNDN), kExtendedFormat)) return std::nullopt;
        if (!fitToFormat(v, mpfr_add_ui(v, v, static_cast<unsigned long>(c - '0'), MPFR_RNDN),
                         kExtendedFormat))
            return std::nullopt;
    }
    if (n <= -5120) {
        mpfr_set_zero(v, 1);
    } else if (n != 0) {
        const unsigned long m = static_cast<unsigned long>(n < 0 ? -n : n);
        // For n = -4951, m splits into 23, 320 and 4608, divided out in that order; a zero part is
        // skipped.
        for (const unsigned long k : {m % 32, 32 * ((m / 32) % 16), 512 * (m / 512)}) {
            if (k == 0) continue;
            const mpfr_srcptr p = nearestPowerOfTen(static_cast<unsigned>(k));
            const int ternary = n > 0 ? mpfr_mul(v, v, p, MPFR_RNDN) : mpfr_div(v, v, p, MPFR_RNDN);
            if (!fitToFormat(v, ternary, kExtendedFormat)) return std::nullopt;
        }
    }
    if (negative) mpfr_neg(v, v, MPFR_RNDN);
    return extendedOf(v);
}

}  // namespace xcheck
