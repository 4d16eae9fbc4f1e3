#include "result_text_reference.h"

#include <cmath>
#include <stdexcept>

#include "mpfr_format.h"

namespace xcheck {

namespace {

long floorDiv(long a, long b) {
    const long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void check(bool ok, const char* what) {
    if (!ok) throw std::logic_error(what);
}

// The integer nearest to r (ties to even), which must lie below 2^64.
std::uint64_t nearestInteger(mpfr_srcptr r) {
    Real y(64);
    check(fitToFormat(y, mpfr_roundeven(y, r), kExtendedFormat), "integer overflow");
    check(mpfr_fits_uintmax_p(y, MPFR_RNDN) != 0, "integer above 2^64");
    return static_cast<std::uint64_t>(mpfr_get_uj(y, MPFR_RNDN));
}

// |v| * 10^(18 - x) by at most two factors, 10^k and 10^32k, rounded to an
// integer.
std::uint64_t scaledTo18Digits(mpfr_srcptr magnitude, long x) {
    const long p = 18 - x;
    const unsigned long m = static_cast<unsigned long>(p < 0 ? -p : p);
    Real s(64);
    mpfr_set(s, magnitude, MPFR_RNDN);
    for (const unsigned long k : {m % 32, 32 * (m / 32)}) {
        if (k == 0) continue;
        const mpfr_srcptr factor = nearestPowerOfTen(static_cast<unsigned>(k));
        const int ternary =
            p > 0 ? mpfr_mul(s, s, factor, MPFR_RNDN) : mpfr_div(s, s, factor, MPFR_RNDN);
        check(fitToFormat(s, ternary, kExtendedFormat), "scaling overflow");
    }
    return nearestInteger(s);
}

}  // namespace

std::u16string referenceResultText(double v, char16_t separator) {
    if (v == 0) return u"0";
    // |v| exactly, and b with 2^b <= |v| < 2^(b+1).
    Real magnitude(64);
    mpfr_set_d(magnitude, std::fabs(v), MPFR_RNDN);
    const long b = static_cast<long>(mpfr_get_exp(magnitude)) - 1;
    // The estimate of the decimal point: floor(b * log10(2)) + 1, with log10(2)
    // as 19728 / 2^16.
    long x = floorDiv(b * 19728, 65536) + 1;
    // An 18-digit integer: scaled again when the estimate gave 17 digits,
    // divided by ten when 19.
    std::uint64_t y = scaledTo18Digits(magnitude, x);
    if (y < 100000000000000000u) {
        --x;
        y = scaledTo18Digits(magnitude, x);
    }
    if (y >= 1000000000000000000u) {
        Real q(64);
        Real whole(64);
        mpfr_set_uj(whole, y, MPFR_RNDN);
        check(fitToFormat(q, mpfr_div_ui(q, whole, 10, MPFR_RNDN), kExtendedFormat), "overflow");
        y = nearestInteger(q);
        ++x;
    }
    const std::string n = std::to_string(y);
    check(n.size() == 18, "N without 18 digits");
    // The first 15 digits, carried up when the 16th is 5 or more.
    std::string s = n.substr(0, 15);
    if (n[15] >= '5') {
        std::size_t i = s.size();
        while (i > 0 && s[i - 1] == '9') s[--i] = '0';
        if (i == 0) {
            s.assign(1, '1');  // not s = "1": GCC 12 warns falsely (-Wrestrict) there
            ++x;
        } else {
            ++s[i - 1];
        }
    }
    // No trailing zeros.
    while (s.size() > 1 && s.back() == '0') s.pop_back();

    std::u16string out;
    if (std::signbit(v)) out += u'-';
    const long digits = static_cast<long>(s.size());
    auto digit = [&](long i) { return static_cast<char16_t>(s[static_cast<std::size_t>(i)]); };
    if (x >= -3 && x <= 15) {
        if (x >= 1) {
            for (long i = 0; i < x; ++i) out += i < digits ? digit(i) : u'0';
            if (digits > x) {
                out += separator;
                for (long i = x; i < digits; ++i) out += digit(i);
            }
        } else {
            out += u'0';
            out += separator;
            out.append(static_cast<std::size_t>(-x), u'0');
            for (long i = 0; i < digits; ++i) out += digit(i);
        }
    } else {
        out += digit(0);
        if (digits > 1) {
            out += separator;
            for (long i = 1; i < digits; ++i) out += digit(i);
        }
        out += u'E';
        if (x - 1 < 0) out += u'-';
        for (const char c : std::to_string(std::labs(x - 1))) out += static_cast<char16_t>(c);
    }
    return out;
}

}  // namespace xcheck
