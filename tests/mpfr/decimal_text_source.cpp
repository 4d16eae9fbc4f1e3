/*
 * Builds random operand texts together with the digits and power of ten that fix their value, so
 * that a caller can work out the expected result without parsing the text. A text starts as a
 * block of significant digits, gets zeros on both sides and is cut at a random point; the exponent
 * is chosen last, because aiming at a magnitude needs the position of that cut. All choices draw
 * from the one source src_, so a seed repeats its sequence of texts only while the order of the
 * draws stays the same.
 */
#include "decimal_text_source.h"

#include <algorithm>

namespace xcheck {

namespace {
void append(std::u16string& out, const std::string& ascii) {
    for (const char c : ascii) out += static_cast<char16_t>(c);
}
}  // namespace

// The count must be at least 1, because the first and last characters are accessed
// unconditionally.
std::string DecimalTextSource::significantDigits(int count) {
    std::string s;
    switch (src_.between(0, 5)) {
        case 0: s.assign(static_cast<std::size_t>(count), '9'); break;
        case 1:
            // One and zeros, or with a final digit: powers of ten and
            // their neighbours.
            s.assign(static_cast<std::size_t>(count), '0');
            s[0] = '1';
            // For a count of 5 and a drawn 7 this gives 10007. A count of 1 keeps the plain "1".
            if (count > 1) s.back() = static_cast<char>('0' + src_.between(1, 9));
            break;
        default:
            for (int i = 0; i < count; ++i) s += static_cast<char>('0' + src_.between(0, 9));
            break;
    }
    // The ends must not be zero, or they would merge with the zeros that next adds and leave fewer
    // significant digits than asked for: "0420" becomes "1425". The front goes first, so a single
    // "0" ends as "1".
    s.front() = s.front() == '0' ? '1' : s.front();
    s.back() = s.back() == '0' ? '5' : s.back();
    return s;
}

// pointAfter: the decimal magnitude of the digits read as a fraction, the
// value being about 10^(pointAfter + exponent).
long DecimalTextSource::exponentFor(long pointAfter, std::size_t fractionDigits) {
    long target;
    switch (src_.between(0, 7)) {
        case 0: target = src_.between(4925, 4935); break;    // largest extended ~1.19e4932
        case 1: target = src_.between(-4955, -4925); break;  // subnormals below ~3.4e-4932
        case 2: {
            // The decimal exponent n around -5120.
            const long e = -5120 + static_cast<long>(fractionDigits) + src_.between(-2, 2);
            // The exponent is returned directly because it was derived from n itself, not from a
            // magnitude. It is in range only with enough fraction digits: 119 at the +2 end of the
            // draw, 123 at the -2 end. Shorter fractions take an ordinary target instead.
            if (e >= -4999) return e;
            target = src_.between(-4999, 4999);
            break;
        }
        case 3: target = src_.between(-30, 30); break;
        case 4: target = src_.between(-330, 310); break;
        default: return src_.between(-4999, 4999);
    }
    // Turns a magnitude into an exponent: for 12345 with five digits before the point, the target
    // 4930 gives E4925, a value of 0.12345e4930.
    return std::clamp(target - pointAfter, -4999L, 4999L);
}

DecimalText DecimalTextSource::next(int minDigits, int maxDigits) {
    DecimalText t;
    t.separator = src_.chance(50) ? u',' : u'.';
    t.negative = src_.chance(40);
    const std::size_t leading = static_cast<std::size_t>(src_.chance(70) ? 0 : src_.between(1, 30));
    const std::size_t trailing =
        static_cast<std::size_t>(src_.chance(60) ? 0 : src_.between(1, 30));
    const std::string middle =
        significantDigits(static_cast<int>(src_.between(minDigits, maxDigits)));
    const std::string all = std::string(leading, '0') + middle + std::string(trailing, '0');
    // Where the separator goes; sometimes nowhere, or at either end.
    const std::size_t point =
        static_cast<std::size_t>(src_.between(0, static_cast<long>(all.size())));
    const std::string integer = all.substr(0, point);
    const std::string fraction = all.substr(point);
    // A fraction needs the separator. Without one it is written in a fifth of the texts, giving
    // forms such as "12.".
    const bool separator = !fraction.empty() || integer.empty() || src_.chance(20);
    t.digits = all;

    // Leading zeros don't add to the magnitude: 003.45 has the cut at 3 and two leading zeros, so
    // 1, and 3.45 is 0.345e1. The result is negative when the cut falls among the zeros.
    const long pointAfter = static_cast<long>(point) - static_cast<long>(leading);
    const long exponent = src_.chance(10) ? 0 : exponentFor(pointAfter, fraction.size());
    // The value is the digits times 10^n: 003.45E7 has two fraction digits, so n is 5 and the
    // value 345e5.
    t.n = exponent - static_cast<long>(fraction.size());

    std::u16string& s = t.text;
    s.append(static_cast<std::size_t>(src_.between(0, 2)), u' ');
    if (t.negative) {
        s += u'-';
    } else if (src_.chance(20)) {
        s += u'+';
    }
    append(s, integer);
    if (separator) s += t.separator;
    append(s, fraction);
    if (exponent != 0 || src_.chance(10)) {
        s += src_.chance(50) ? u'E' : u'e';
        if (exponent < 0) {
            s += u'-';
        } else if (src_.chance(30)) {
            s += u'+';
        }
        // With exponent 0 the digits may be left out, so that the text ends in a bare "E" or "E+";
        // n still counts that as 0.
        if (exponent != 0 || src_.chance(50)) {
            s.append(static_cast<std::size_t>(src_.chance(80) ? 0 : src_.between(1, 3)), u'0');
            // The sign is already written, so the magnitude goes here, after any padding zeros: -7
            // can come out as E-007.
            append(s, std::to_string(exponent < 0 ? -exponent : exponent));
        }
    }
    s.append(static_cast<std::size_t>(src_.between(0, 2)), u' ');
    return t;
}

}  // namespace xcheck
