/*
 * Decides whether an operand text is a valid real or integer and what it denotes, so the
 * conversion targets can compare the core's answer with it. readReal returns sign, digits and a
 * decimal exponent rather than a floating-point number, which leaves rounding and overflow to the
 * caller. readInteger strips leading spaces, sign and prefix in turn, checks the rest and returns
 * the 32-bit value. Both give nothing for a rejected text, and neither keeps state or uses
 * floating point.
 */
#pragma once

// Second, independent readings of the two operand grammars, written as state
// machines over character classes rather than the core's pointer walks, so
// that a fault in one is not repeated in the other.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// What an accepted real text denotes, for comparisons.
struct RealReading {
    bool negative = false;
    std::string digits;  // mantissa digits, integer and fraction, as ASCII
    // The value is the digits times 10^n: with a comma as separator, 1,25E3 gives digits 125 and n
    // = 3 - 2 = 1, that is 1250.
    long long n = 0;     // exponent minus the number of fraction digits
    // Digits from the first non-zero one to the end of the mantissa: the
    // whole-number value v lies in [10^(k-1), 10^k).
    std::size_t k() const {
        // Leading zeros don't count: 0,050 holds digits 0050, so k is 2 and v is 50. All zeros
        // give 0, and so does an empty digits, which an accepted lone separator leaves.
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string::npos ? 0 : digits.size() - first;
    }
};

inline std::optional<RealReading> readReal(std::u16string_view text, char16_t separator) {
    enum State { Lead, Signed, Int, Frac, ExpLetter, ExpSign, ExpDigits, Trail };
    RealReading r;
    State s = Lead;
    long long exponent = 0;
    bool exponentNegative = false;
    long long fractionDigits = 0;
    for (const char16_t c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool sign = c == u'+' || c == u'-';
        const bool space = c == u' ';
        const bool letter = c == u'E' || c == u'e';
        const bool sep = c == separator;
        switch (s) {
            case Lead:
                if (space) continue;
                if (sign) {
                    r.negative = c == u'-';
                    s = Signed;
                    continue;
                }
                // An unsigned number starts with the same tests as a signed one. Those tests have
                // no case for a space, so "- 5" is rejected.
                [[fallthrough]];
            case Signed:
                if (digit) {
                    r.digits += static_cast<char>(c);
                    s = Int;
                    continue;
                }
                if (sep) {
                    s = Frac;
                    continue;
                }
                return std::nullopt;
            case Int:
                if (digit) {
                    r.digits += static_cast<char>(c);
                    continue;
                }
                if (sep) {
                    s = Frac;
                    continue;
                }
                [[fallthrough]];
            case Frac:
                if (s == Frac && digit) {
                    r.digits += static_cast<char>(c);
                    ++fractionDigits;
                    continue;
                }
                if (letter) {
                    s = ExpLetter;
                    continue;
                }
                if (space) {
                    s = Trail;
                    continue;
                }
                return std::nullopt;
            case ExpLetter:
                if (sign) {
                    exponentNegative = c == u'-';
                    s = ExpSign;
                    continue;
                }
                // Sign and digits of the exponent are both optional, so 1E and 1E+ are accepted
                // with exponent 0.
                [[fallthrough]];
            case ExpSign:
            case ExpDigits:
                if (digit) {
                    // The cap keeps a long digit run from overflowing and lies above 4999, so such
                    // a text is still rejected at the end.
                    exponent = std::min(exponent * 10 + (c - u'0'), 100000LL);
                    s = ExpDigits;
                    continue;
                }
                if (space) {
                    s = Trail;
                    continue;
                }
                return std::nullopt;
            case Trail:
                if (space) continue;
                return std::nullopt;
        }
    }
    // Ending in Lead means nothing but spaces, in Signed a sign alone. The exponent is still
    // without its sign here, so 1E-5000 is refused just as 1E5000 is.
    if (s == Lead || s == Signed || exponent > 4999) return std::nullopt;
    r.n = (exponentNegative ? -exponent : exponent) - fractionDigits;
    return r;
}

// The value of an accepted integer text, or nothing for a rejected one.
inline std::optional<std::int32_t> readInteger(std::u16string_view text) {
    std::size_t i = text.find_first_not_of(u' ');
    if (i == std::u16string_view::npos) return std::nullopt;
    bool negative = false;
    if (text[i] == u'+' || text[i] == u'-') negative = text[i++] == u'-';
    std::u16string_view body = text.substr(i);
    const auto hexValue = [](char16_t c) -> int {
        const std::u16string_view digits = u"0123456789abcdef0123456789ABCDEF";
        const std::size_t at = digits.find(c);
        return at == std::u16string_view::npos ? -1 : static_cast<int>(at % 16);
    };
    std::size_t prefix = 0;
    if (body.starts_with(u"$") || body.starts_with(u"x") || body.starts_with(u"X")) prefix = 1;
    if (body.starts_with(u"0x") || body.starts_with(u"0X")) prefix = 2;
    if (prefix != 0) {
        body.remove_prefix(prefix);
        if (body.empty()) return std::nullopt;
        for (const char16_t c : body)
            if (hexValue(c) < 0) return std::nullopt;
        // For all zeros the search gives npos, which min turns into the body's length, so the
        // value becomes 0. Leading zeros don't count towards the eight digits.
        const std::size_t first = std::min(body.find_first_not_of(u'0'), body.size());
        if (body.size() - first > 8) return std::nullopt;
        std::uint64_t pattern = 0;
        for (const char16_t c : body.substr(first))
            pattern = pattern * 16 + static_cast<std::uint64_t>(hexValue(c));
        // Negates modulo 2^32: -$1 becomes 0xFFFFFFFF and so -1, while -$0 becomes 2^32, which the
        // mask below brings back to 0.
        if (negative) pattern = (std::uint64_t{1} << 32) - pattern;
        const std::uint32_t low = static_cast<std::uint32_t>(pattern & 0xFFFFFFFFu);
        return low >= 0x80000000u ? static_cast<std::int32_t>(static_cast<std::int64_t>(low) -
                                                              (std::int64_t{1} << 32))
                                  : static_cast<std::int32_t>(low);
    }
    if (body.empty()) return std::nullopt;
    for (const char16_t c : body)
        if (c < u'0' || c > u'9') return std::nullopt;
    const std::size_t first = std::min(body.find_first_not_of(u'0'), body.size());
    // Ten digits fit easily in 64 bits, so the range test can wait until the sign is applied,
    // where -2147483648 passes and 2147483648 does not.
    if (body.size() - first > 10) return std::nullopt;
    std::int64_t value = 0;
    for (const char16_t c : body.substr(first)) value = value * 10 + (c - u'0');
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace fuzz
