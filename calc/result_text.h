#pragma once

#include <string>

namespace calc {

// The longest result text: "-", 15 digits, the separator, "E-324".
inline constexpr int kResultTextMax = 22;

// A result text in a fixed buffer, so that formatting allocates nothing.
struct ResultText {
    char16_t chars[kResultTextMax];
    int length;
    std::u16string_view view() const { return {chars, static_cast<std::size_t>(length)}; }
};

// The text of a finite double: at most 15 significant digits, cut from an
// 18-digit integer computed in extended arithmetic (so a 15th digit can come
// out one higher than correct rounding would give); plain notation when the
// rounded magnitude is at least 0.0001 and below 10^15, otherwise d.dddE[-]x.
// Both zeros give "0". Never fails and leaves no floating-point flag set.
ResultText formatResult(double value, char16_t separator);

inline std::u16string resultText(double value, char16_t separator) {
    return std::u16string(formatResult(value, separator).view());
}

}  // namespace calc
