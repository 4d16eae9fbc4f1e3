#include "result_text.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "bit_cast.h"
#include "float_layout.h"
#include "pow10_divisors.h"
#include "pow10_table.h"
#include "unpacked_extended.h"

namespace calc {
namespace {

constexpr std::uint64_t kTen15 = 1000000000000000ull;
constexpr std::uint64_t kTen17 = 100000000000000000ull;
constexpr std::uint64_t kTen18 = 1000000000000000000ull;

// The nearest integer to u, ties to even; u lies below 2^64.
std::uint64_t roundToInteger(Unpacked u) {
    if (u.exponent >= 0) return u.significand << u.exponent;
    const int shift = -u.exponent;
    if (shift > 64) return 0;
    if (shift == 64) return u.significand > (1ull << 63) ? 1 : 0;
    const std::uint64_t whole = u.significand >> shift;
    const std::uint64_t rest = u.significand & ((1ull << shift) - 1);
    const std::uint64_t half = 1ull << (shift - 1);
    return whole + (rest > half || (rest == half && (whole & 1)));
}

// |v| * 10^(18 - point), rounded to an integer: by at most two table factors,
// 10^k and 10^32k, multiplied for a positive power and divided for a
// negative one.
std::uint64_t scaledTo18Digits(Unpacked magnitude, int point) {
    const int p = 18 - point;
    const int m = p < 0 ? -p : p;
    Unpacked u = magnitude;
    if (p > 0) {
        if (m % 32 != 0) u = multiply(u, unpack(kTenToK[m % 32]));
        if (m / 32 != 0) u = multiply(u, unpack(kTenTo32K[m / 32]));
    } else {
        if (m % 32 != 0) u = divide(u, kTenToKDivisors[static_cast<std::size_t>(m % 32)]);
        if (m / 32 != 0) u = divide(u, kTenTo32KDivisors[static_cast<std::size_t>(m / 32)]);
    }
    return roundToInteger(u);
}

// Two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the n decimal digits of s (no leading zeros) ending at `end`.
void writeDigits(std::uint64_t s, char16_t* end) {
    while (s >= 100) {
        const unsigned pair = static_cast<unsigned>(s % 100) * 2;
        s /= 100;
        *--end = static_cast<char16_t>(kDigitPairs[pair + 1]);
        *--end = static_cast<char16_t>(kDigitPairs[pair]);
    }
    if (s >= 10) {
        *--end = static_cast<char16_t>(kDigitPairs[s * 2 + 1]);
        *--end = static_cast<char16_t>(kDigitPairs[s * 2]);
    } else {
        *--end = static_cast<char16_t>(u'0' + s);
    }
}

// 1233 / 2^12 lies just above log10(2).
constexpr int kLog10Of2Times2To12 = 1233;

// The number of decimal digits of s >= 1: log10 estimated from the bit
// width, then one comparison. A loop of divisions by ten costs a
// multiplication per digit on one dependency chain.
int digitCount(std::uint64_t s) {
    static constexpr std::uint64_t kPowers[] = {1,
                                                10,
                                                100,
                                                1000,
                                                10000,
                                                100000,
                                                1000000,
                                                10000000,
                                                100000000,
                                                1000000000,
                                                10000000000,
                                                100000000000,
                                                1000000000000,
                                                10000000000000,
                                                100000000000000,
                                                1000000000000000,
                                                10000000000000000,
                                                100000000000000000,
                                                1000000000000000000,
                                                10000000000000000000ull};
    const int estimate = (static_cast<int>(std::bit_width(s)) * kLog10Of2Times2To12) >> 12;
    return estimate + (s >= kPowers[estimate]);
}

// s (at least 1, at most 15 digits) without its trailing zeros: strips 8,
// 4, 2 and 1 of them, each when present, instead of one at a time.
std::uint64_t withoutTrailingZeros(std::uint64_t s) {
    if (s % 100000000 == 0) s /= 100000000;
    if (s % 10000 == 0) s /= 10000;
    if (s % 100 == 0) s /= 100;
    if (s % 10 == 0) s /= 10;
    return s;
}

// 19728 / 2^16 lies just below log10(2).
constexpr int kLog10Of2Times2To16 = 19728;

// The plain form holds magnitudes from 10^-4 (0,0001) up to below 10^15.
constexpr int kPlainFromPoint = -3;
constexpr int kPlainToPoint = 15;

// A non-zero magnitude as decimal digits: 0.d1 d2 ... dn * 10^point, with
// 1 to 15 digits, no trailing zero.
struct DecimalDigits {
    std::uint64_t digits;
    int count;
    int point;
};

// |v| of a finite non-zero double, exactly, with its significand's top bit
// set.
Unpacked magnitudeOf(std::uint64_t bits) {
    using namespace layout;
    const std::uint64_t fraction = bits & kDoubleFractionMask;
    const int biased = static_cast<int>((bits >> kDoubleFractionBits) & kDoubleExponentMask);
    if (biased == 0) {
        const Unpacked f = unpackInteger(fraction);
        return {f.significand, f.exponent + kDoubleSubnormalExponent};
    }
    return {((1ull << kDoubleFractionBits) | fraction) << kDoubleToSignificandShift,
            biased - kDoubleIntegerExponentOffset - kDoubleToSignificandShift};
}

// Value to digits: an integer N of exactly 18 digits from |v| scaled by a
// power of ten in extended arithmetic, then cut to 15 digits, rounded by the
// 16th alone (so digits just under one half round up with it).
DecimalDigits decimalDigitsOf(Unpacked magnitude) {
    // 2^b <= |v| < 2^(b + 1), so |v| has about floor(b * log10(2)) + 1
    // integer digits; >> floors negative values too.
    const int b = magnitude.exponent + layout::kSignificandTopBit;
    int point = ((b * kLog10Of2Times2To16) >> 16) + 1;

    // The estimate can be one off: a 17-digit N is scaled again with the
    // point one lower; a 19-digit one (an estimate one low, or rounding up
    // to 10^18) is divided by ten and rounded.
    std::uint64_t n = scaledTo18Digits(magnitude, point);
    if (n < kTen17) {
        --point;
        n = scaledTo18Digits(magnitude, point);
    }
    if (n >= kTen18) {
        n = roundToInteger(divide(unpackInteger(n), kTenToKDivisors[1]));
        ++point;
    }

    // The first 15 digits, one up when the 16th is 5 or more; 999...9 carries
    // into a new leading digit.
    std::uint64_t digits = n / 1000;
    if ((n / 100) % 10 >= 5 && ++digits == kTen15) {
        digits = 1;
        ++point;
    }
    digits = withoutTrailingZeros(digits);
    return {digits, digitCount(digits), point};
}

// Digits to text at `out`, returning its length: the sign, then the plain
// form (1234,5 or 0,00012) or the exponent form (1,2345E20, 1E-5).
int writeText(const DecimalDigits& d, bool negative, char16_t separator, char16_t* out) {
    char16_t* w = out;
    if (negative) *w++ = u'-';

    char16_t digits[16];
    writeDigits(d.digits, digits + d.count);

    if (d.point >= kPlainFromPoint && d.point <= kPlainToPoint) {
        if (d.point >= 1) {
            // The integer part, padded with zeros up to the point.
            for (int i = 0; i < d.point; ++i) *w++ = i < d.count ? digits[i] : u'0';
            if (d.count > d.point) {
                *w++ = separator;
                for (int i = d.point; i < d.count; ++i) *w++ = digits[i];
            }
        } else {
            // Zero, then zeros after the separator up to the first digit.
            *w++ = u'0';
            *w++ = separator;
            for (int i = 0; i < -d.point; ++i) *w++ = u'0';
            for (int i = 0; i < d.count; ++i) *w++ = digits[i];
        }
    } else {
        // One digit before the separator, the rest after it, then E and the
        // exponent with a minus sign only when negative.
        *w++ = digits[0];
        if (d.count > 1) {
            *w++ = separator;
            for (int i = 1; i < d.count; ++i) *w++ = digits[i];
        }
        *w++ = u'E';
        int e = d.point - 1;
        if (e < 0) {
            *w++ = u'-';
            e = -e;
        }
        const int eDigits = digitCount(static_cast<std::uint64_t>(e));
        writeDigits(static_cast<std::uint64_t>(e), w + eDigits);
        w += eDigits;
    }
    return static_cast<int>(w - out);
}

}  // namespace

ResultText formatResult(double value, char16_t separator) {
    ResultText out{};
    const std::uint64_t bits = bitCast<std::uint64_t>(value);
    // Both zeros are "0".
    if ((bits & ~(1ull << layout::kDoubleSignBit)) == 0) {
        out.chars[0] = u'0';
        out.length = 1;
        return out;
    }
    const DecimalDigits digits = decimalDigitsOf(magnitudeOf(bits));
    out.length = writeText(digits, bits >> layout::kDoubleSignBit, separator, out.chars);
    return out;
}

}  // namespace calc
