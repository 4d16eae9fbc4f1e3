#pragma once

#include <string>

#include "operand_source.h"

namespace xcheck {

// A valid operand text together with what its value depends on.
struct DecimalText {
    std::u16string text;
    char16_t separator;
    bool negative;
    std::string digits;  // integer and fraction digits, in order
    long n;              // exponent minus the number of fraction digits
};

// Random operand texts: leading and trailing zeros and spaces, fraction
// parts, both separators, exponents across -4999..4999 aimed at the overflow
// edge, the extended subnormals, the n = -5120 cut and ordinary magnitudes.
class DecimalTextSource {
public:
    explicit DecimalTextSource(std::uint64_t seed) : src_(seed) {}
    // minDigits..maxDigits digits between the first and last non-zero one.
    DecimalText next(int minDigits, int maxDigits);

private:
    std::string significantDigits(int count);
    long exponentFor(long pointAfter, std::size_t fractionDigits);

    OperandSource src_;
};

}  // namespace xcheck
