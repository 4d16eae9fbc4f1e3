#pragma once

// What every fuzz target checks besides survival, and how it reports a
// broken property: a message naming the property and the text, then abort(),
// which libFuzzer records as a crash with its input.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "conversions.h"
#include "errors.h"
#include "fp_environment.h"
#include "result_text.h"
#include "utf16.h"

namespace fuzz {

[[noreturn]] inline void broken(const char* property, std::u16string_view text) {
    std::string shown = calc::toUtf8(text.substr(0, 200));
    std::fprintf(stderr, "\nbroken: %s\ntext (%zu units): '%s'\n", property, text.size(),
                 shown.c_str());
    std::abort();
}

inline void require(bool holds, const char* property, std::u16string_view text) {
    if (!holds) broken(property, text);
}

inline void requireCleanEnvironment(const char* after, std::u16string_view text) {
    if (!calc::floatingPointEnvironmentClean()) broken(after, text);
}

// The message of a failed conversion: the template around the whole text.
inline std::u16string convertMessage(std::u16string_view text, std::u16string_view tail) {
    std::u16string m = u"'";
    m += text;
    m += tail;
    return m;
}
inline constexpr std::u16string_view kRealTail = u"' is not a valid floating point value";
inline constexpr std::u16string_view kIntegerTail = u"' is not a valid integer value";

// What a result text other than "0" says: its significant digits, without
// leading or trailing zeros, and the exponent of the first of them (the
// magnitude lies in [10^leading, 10^(leading+1))).
struct ResultDigits {
    std::u16string digits;
    int leading;
};

// Checks the shape of a result text and returns its digits, or nothing for
// "0".
// Shape: optional "-", at most 15 significant digits without leading or
// trailing zeros beyond the form's own, at most one separator, and the
// exponent form d[,ddd]E[-]x exactly when the leading digit's exponent lies
// outside -4 .. 14.
inline std::optional<ResultDigits> checkResultShape(std::u16string_view text, char16_t separator) {
    require(!text.empty() && text.size() <= calc::kResultTextMax, "result text length", text);
    if (text == u"0") return std::nullopt;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::u16string_view rest = text;
    if (rest.front() == u'-') rest.remove_prefix(1);
    const std::size_t letter = rest.find(u'E');
    std::u16string_view mantissa = rest.substr(0, letter);
    const std::size_t sep = mantissa.find(separator);
    const std::u16string_view whole = mantissa.substr(0, sep);
    const std::u16string_view fraction =
        sep == std::u16string_view::npos ? std::u16string_view() : mantissa.substr(sep + 1);
    require(!whole.empty(), "digits before the separator", text);
    std::u16string all(whole);
    all += fraction;
    for (const char16_t c : all) require(isDigit(c), "only digits around the separator", text);
    if (sep != std::u16string_view::npos)
        require(!fraction.empty() && fraction.back() != u'0', "no trailing zero after it", text);
    require(whole.front() != u'0' || (whole.size() == 1 && !fraction.empty()), "no leading zero",
            text);
    const std::size_t first = all.find_first_not_of(u'0');
    require(first != std::u16string::npos, "a non-zero digit", text);
    const std::size_t significant = all.find_last_not_of(u'0') + 1 - first;
    require(significant <= 15, "at most 15 significant digits", text);
    const std::u16string digits = all.substr(first, significant);

    if (letter == std::u16string_view::npos) {
        if (whole == u"0") {
            const std::size_t zeros = fraction.find_first_not_of(u'0');
            require(zeros <= 3, "plain form down to 0.0001 only", text);
            return ResultDigits{digits, -1 - static_cast<int>(zeros)};
        }
        require(whole.size() <= 15, "plain form below 10^15 only", text);
        return ResultDigits{digits, static_cast<int>(whole.size()) - 1};
    }
    require(whole.size() == 1 && whole != u"0", "one leading digit in exponent form", text);
    std::u16string_view exponent = rest.substr(letter + 1);
    const bool negative = !exponent.empty() && exponent.front() == u'-';
    if (negative) exponent.remove_prefix(1);
    require(!exponent.empty() && exponent.size() <= 3 && exponent.front() != u'0',
            "exponent digits without leading zero", text);
    int e = 0;
    for (const char16_t c : exponent) {
        require(isDigit(c), "only digits in the exponent", text);
        e = e * 10 + (c - u'0');
    }
    if (negative) e = -e;
    require(e >= 15 || e <= -5, "exponent form outside the plain range only", text);
    return ResultDigits{digits, e};
}

}  // namespace fuzz
