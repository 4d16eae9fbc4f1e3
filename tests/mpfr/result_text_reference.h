#pragma once

#include <string>

namespace xcheck {

// The result text of a finite double, written from the steps of the
// formatter's definition: the digits N from |v| scaled to 18 digits in
// MPFR at 64 bits with the extended range (each product or quotient and each
// rounding to an integer to nearest, ties to even), cut to 15 digits by the
// 16th, then plain or exponent form. Shares nothing with calc's formatter.
std::u16string referenceResultText(double v, char16_t separator);

}  // namespace xcheck
