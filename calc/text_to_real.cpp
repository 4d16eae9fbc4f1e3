#include <algorithm>
#include <cstdint>
#include <string>

#include "conversions.h"
#include "errors.h"
#include "float_layout.h"
#include "fp_environment.h"
#include "pow10_divisors.h"
#include "pow10_table.h"
#include "unpacked_extended.h"

namespace calc {
namespace {

// What the grammar leaves for the value computation.
struct RealSyntax {
    bool negative = false;
    Text integerDigits;
    Text fractionDigits;
    int exponent = 0;  // with its sign, |exponent| <= 4999
};

// The largest exponent a text may write.
constexpr int kLargestWrittenExponent = 4999;
// The largest |n| the three tables reach, 31 + 32 * 15 + 512 * 9; a value
// scaled by 10^-5120 or less is zero outright.
constexpr std::int64_t kLargestTableScale = 5119;
// Integer arithmetic scales any 64-bit integer by 10^n, |n| up to this,
// without leaving the normal range.
constexpr std::int64_t kLargestExactScale = 4900;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

const char16_t* skipSpaces(const char16_t* p, const char16_t* end) {
    while (p != end && *p == u' ') ++p;
    return p;
}

const char16_t* skipDigits(const char16_t* p, const char16_t* end) {
    while (p != end && isDigit(*p)) ++p;
    return p;
}

// The exponent, when the letter E or e stands at p: an optional sign and digits
// read as a whole number, which must not exceed 4999; a letter without
// digits counts as zero. Leaves p after the exponent.
[[gnu::always_inline]] inline bool readExponent(const char16_t*& p, const char16_t* end,
                                                int& exponent) {
    if (p == end || (*p != u'E' && *p != u'e')) return true;
    ++p;
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
    int value = 0;
    for (; p != end && isDigit(*p); ++p) {
        value = value * 10 + (*p - u'0');
        if (value > kLargestWrittenExponent) return false;
    }
    exponent = negative ? -value : value;
    return true;
}

bool parseSyntax(Text text, char16_t separator, RealSyntax& out) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    // Leading spaces, then at most one sign.
    p = skipSpaces(p, end);
    if (p != end && (*p == u'+' || *p == u'-')) out.negative = *p++ == u'-';
    // Integer digits, then the separator and fraction digits; without a
    // separator there must be an integer digit.
    const char16_t* digits = p;
    p = skipDigits(p, end);
    out.integerDigits = Text(digits, static_cast<std::size_t>(p - digits));
    bool hasSeparator = false;
    if (p != end && *p == separator) {
        hasSeparator = true;
        digits = ++p;
        p = skipDigits(p, end);
        out.fractionDigits = Text(digits, static_cast<std::size_t>(p - digits));
    }
    if (out.integerDigits.empty() && !hasSeparator) return false;
    // The exponent, if any.
    if (!readExponent(p, end, out.exponent)) return false;
    // Trailing spaces, then nothing more.
    return skipSpaces(p, end) == end;
}

// The three table factors that scale by 10^n (|n| <= 5119): |n| written as
// k + 32 * k32 + 512 * k512, each an index into the table of its name, in
// the order they are applied; index 0 is 10^0, which is skipped.
struct FactorIndices {
    std::size_t tenToK, tenTo32K, tenTo512K;
};

FactorIndices factorIndices(std::int64_t n) {
    const auto m = static_cast<std::size_t>(n < 0 ? -n : n);
    return {m % 32, (m / 32) % 16, m / 512};
}

Extended extendedOf(Pow10 p) { return pack(unpack(p), false); }

// A text refused: the environment as a failing operation leaves it.
Extended refused(bool& ok) {
    resetFloatingPointEnvironment();
    ok = false;
    return Extended();
}

// The digits beyond what 64-bit integers hold exactly, in unchecked extended
// arithmetic. v * 10 + d is rounded twice per digit; once v >= 2^68 every
// product is a multiple of at least 256, so adding a digit rounds back to the
// product and only the multiplications remain; once v is infinite nothing
// changes any more.
Extended accumulateRest(Extended v, Text digits) {
    const Extended ten = Extended::fromInteger(10);
    const Extended twoTo68 =
        Extended::fromBits(false, layout::kExtendedBias + 68, 1ull << layout::kSignificandTopBit);
    std::size_t i = 0;
    for (; i < digits.size() && v < twoTo68; ++i)
        v = addUnchecked(multiplyUnchecked(v, ten), Extended::fromInteger(digits[i] - u'0'));
    for (; i < digits.size() && !v.isInfinite(); ++i) v = multiplyUnchecked(v, ten);
    return v;
}

Extended slowValue(const RealSyntax& s, std::uint64_t exactPrefix, std::size_t digitsRead,
                   std::int64_t n, bool& ok) {
    Extended v = exactPrefix == 0 ? Extended() : pack(unpackInteger(exactPrefix), false);
    const std::size_t fromInteger = std::min(digitsRead, s.integerDigits.size());
    v = accumulateRest(v, s.integerDigits.substr(fromInteger));
    v = accumulateRest(v, s.fractionDigits.substr(digitsRead - fromInteger));
    if (v.isInfinite()) return refused(ok);
    // The scaling; below -5119 the value is zero outright. Every factor
    // is applied to a finite value: once one overflows, the rest would keep
    // the infinity.
    if (n < -kLargestTableScale) {
        v = Extended();
    } else if (n != 0) {
        const auto apply = [&](const Pow10* table, std::size_t i) {
            if (i == 0) return true;
            const Extended f = extendedOf(table[i]);
            v = n > 0 ? multiplyUnchecked(v, f) : divideUnchecked(v, f);
            return !v.isInfinite();
        };
        const auto [k, k32, k512] = factorIndices(n);
        if (!apply(kTenToK, k) || !apply(kTenTo32K, k32) || !apply(kTenTo512K, k512))
            return refused(ok);
    }
    clearFloatingPointFlags();
    ok = true;
    return s.negative ? -v : v;
}

// The scaling and the sign for digits that an integer holds exactly: in integer
// arithmetic while no result can leave the normal range (the value lies
// between 10^n and 2^64 * 10^n). False when n is outside that range. A
// zero comes back with a zero significand; the result stays in integer
// registers until the caller packs it.
bool scaleExactly(std::uint64_t v, std::int64_t n, Unpacked& out) {
    if (v == 0 || n < -kLargestTableScale) {
        out = {0, 0};
        return true;
    }
    if (n < -kLargestExactScale || n > kLargestExactScale) return false;
    Unpacked u = unpackInteger(v);
    const auto [k, k32, k512] = factorIndices(n);
    if (n > 0) {
        if (k != 0) u = multiply(u, unpack(kTenToK[k]));
        if (k32 != 0) u = multiply(u, unpack(kTenTo32K[k32]));
        if (k512 != 0) u = multiply(u, unpack(kTenTo512K[k512]));
    } else if (n < 0) {
        if (k != 0) u = divide(u, kTenToKDivisors[k]);
        if (k32 != 0) u = divide(u, kTenTo32KDivisors[k32]);
        if (k512 != 0) u = divide(u, kTenTo512KDivisors[k512]);
    }
    out = u;
    return true;
}

// The sign, a zero's included.
Extended withSign(Unpacked u, bool negative) {
    if (u.significand == 0) return negative ? -Extended() : Extended();
    return pack(u, negative);
}

// The operand as it is usually typed: no spaces, at most 19 digits (so that
// v = v * 10 + digit never leaves 64 bits), read in a single pass. False
// leaves the text to the general path, which decides everything else,
// failures included.
bool shortValue(Text text, char16_t separator, Unpacked& out, bool& negative) {
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
    const char16_t* const mantissa = p;
    // Past 19 digits (and the separator) the general path takes over at once,
    // so that a long operand is not scanned twice.
    const char16_t* const limit = end - mantissa > 20 ? mantissa + 20 : end;
    std::uint64_t v = 0;
    for (; p < limit && isDigit(*p); ++p) v = v * 10 + static_cast<unsigned>(*p - u'0');
    std::int64_t n = 0;
    if (p != end && *p == separator) {
        const char16_t* const fraction = ++p;
        for (; p < limit && isDigit(*p); ++p) v = v * 10 + static_cast<unsigned>(*p - u'0');
        n = fraction - p;
        if (p - mantissa > 20 || (p == limit && p != end && isDigit(*p))) return false;
    } else if (p == mantissa || p - mantissa > 19 || (p == limit && p != end && isDigit(*p))) {
        return false;
    }
    int exponent = 0;
    if (!readExponent(p, end, exponent)) return false;
    n += exponent;
    if (p != end) return false;
    // Most operands need one table factor at most: the one scaleExactly would
    // apply, here without its call and index arithmetic.
    if (v != 0 && n > -32 && n < 32) {
        out = unpackInteger(v);
        if (n > 0) out = multiply(out, unpack(kTenToK[n]));
        if (n < 0) out = divide(out, kTenToKDivisors[static_cast<std::size_t>(-n)]);
        return true;
    }
    return scaleExactly(v, n, out);
}

// Everything shortValue leaves, kept out of line so that the short path
// needs few registers saved and restored.
[[gnu::noinline]] Extended generalValue(Text text, char16_t separator, bool& ok) {
    RealSyntax s;
    if (!parseSyntax(text, separator, s)) return refused(ok);

    // The mantissa: v = v * 10 + digit over all its digits. While v stays below
    // 2^64 every step is exact, so an integer register does it.
    std::uint64_t v = 0;
    std::size_t digitsRead = 0;
    bool exact = true;
    for (const Text part : {s.integerDigits, s.fractionDigits}) {
        for (const char16_t c : part) {
            std::uint64_t next;
            if (__builtin_mul_overflow(v, 10u, &next) ||
                __builtin_add_overflow(next, static_cast<unsigned>(c - u'0'), &next)) {
                exact = false;
                break;
            }
            v = next;
            ++digitsRead;
        }
        if (!exact) break;
    }
    // The power of ten to scale by: the exponent less the fraction digits.
    const std::int64_t n = s.exponent - static_cast<std::int64_t>(s.fractionDigits.size());

    Unpacked value;
    if (exact && scaleExactly(v, n, value)) {
        ok = true;
        return withSign(value, s.negative);
    }
    return slowValue(s, v, digitsRead, n, ok);
}

}  // namespace

Extended readReal(Text text, char16_t separator, bool& ok) {
    Unpacked quick;
    bool negative;
    if (shortValue(text, separator, quick, negative)) {
        ok = true;
        return withSign(quick, negative);
    }
    return generalValue(text, separator, ok);
}

Extended textToReal(Text text, char16_t separator) {
    bool ok;
    const Extended value = readReal(text, separator, ok);
    if (!ok) [[unlikely]]
        throw EConvertError::quoting(text, u" is not a valid floating point value");
    return value;
}

}  // namespace calc
