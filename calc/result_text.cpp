#include "result_text.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "bit_cast.h"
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

// Step (c) and (d): |v| * 10^(18 - X), rounded to an integer.
std::uint64_t scaledTo18Digits(Unpacked magnitude, int x) {
    const int p = 18 - x;
    const int m = p < 0 ? -p : p;
    Unpacked u = magnitude;
    if (p > 0) {
        if (m % 32 != 0) u = multiply(u, unpack(kPow10Units[m % 32]));
        if (m / 32 != 0) u = multiply(u, unpack(kPow10Tens[m / 32]));
    } else {
        if (m % 32 != 0) u = divide(u, kPow10UnitDivisors[static_cast<std::size_t>(m % 32)]);
        if (m / 32 != 0) u = divide(u, kPow10TenDivisors[static_cast<std::size_t>(m / 32)]);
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

// The number of decimal digits of s >= 1: log10 estimated from the bit
// width (1233 / 4096 just above log10(2)), then one comparison. A loop of
// divisions by ten costs a multiplication per digit on one dependency chain.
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
    const int estimate = (static_cast<int>(std::bit_width(s)) * 1233) >> 12;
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

}  // namespace

ResultText formatResult(double value, char16_t separator) {
    ResultText out{};
    char16_t* w = out.chars;
    const std::uint64_t bits = bitCast<std::uint64_t>(value);
    const std::uint64_t fraction = bits & ((1ull << 52) - 1);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);

    // Step 1: both zeros.
    if (biased == 0 && fraction == 0) {
        out.chars[0] = u'0';
        out.length = 1;
        return out;
    }

    // Step (a): |v| exactly, normalised; b is its power-of-two exponent.
    const Unpacked magnitude =
        biased == 0
            ? Unpacked{unpackInteger(fraction).significand, unpackInteger(fraction).exponent - 1074}
            : Unpacked{((1ull << 52) | fraction) << 11, biased - 1075 - 11};
    const int b = magnitude.exponent + 63;

    // Step (b): the estimate of X; >> floors negative values too.
    int x = ((b * 19728) >> 16) + 1;

    // Steps (c) to (e): an integer N of exactly 18 digits.
    std::uint64_t n = scaledTo18Digits(magnitude, x);
    if (n < kTen17) {
        --x;
        n = scaledTo18Digits(magnitude, x);
    }
    if (n >= kTen18) {
        n = roundToInteger(divide(unpackInteger(n), kPow10UnitDivisors[1]));
        ++x;
    }

    // Step (f): 15 digits, rounded by the 16th alone.
    std::uint64_t s = n / 1000;
    if ((n / 100) % 10 >= 5 && ++s == kTen15) {
        s = 1;
        ++x;
    }
    // Step (g): no trailing zeros.
    s = withoutTrailingZeros(s);
    const int digits = digitCount(s);

    // Step 3: the sign.
    if (bits >> 63) *w++ = u'-';

    char16_t buffer[16];
    writeDigits(s, buffer + digits);

    if (x >= -3 && x <= 15) {
        // Step 5: plain form.
        if (x >= 1) {
            for (int i = 0; i < x; ++i) *w++ = i < digits ? buffer[i] : u'0';
            if (digits > x) {
                *w++ = separator;
                for (int i = x; i < digits; ++i) *w++ = buffer[i];
            }
        } else {
            *w++ = u'0';
            *w++ = separator;
            for (int i = 0; i < -x; ++i) *w++ = u'0';
            for (int i = 0; i < digits; ++i) *w++ = buffer[i];
        }
    } else {
        // Step 6: exponent form.
        *w++ = buffer[0];
        if (digits > 1) {
            *w++ = separator;
            for (int i = 1; i < digits; ++i) *w++ = buffer[i];
        }
        *w++ = u'E';
        int e = x - 1;
        if (e < 0) {
            *w++ = u'-';
            e = -e;
        }
        const int eDigits = digitCount(static_cast<std::uint64_t>(e));
        writeDigits(static_cast<std::uint64_t>(e), w + eDigits);
        w += eDigits;
    }
    out.length = static_cast<int>(w - out.chars);
    return out;
}

}  // namespace calc
