#pragma once

#include <cstdint>
#include <string_view>

#include "extended.h"

namespace calc {

using Text = std::u16string_view;

// Text to real: leading spaces, an optional sign, digits with at most one
// decimal separator (at least one digit or the separator), an optional
// exponent letter E/e with an optional sign and digits up to 4999, trailing
// spaces. Every digit takes part: v = v * 10 + digit, each step rounded, then
// the decimal exponent is applied with at most three factors from the
// powers-of-ten table. Throws EConvertError quoting the whole text for a text
// outside the grammar or an overflow anywhere on the way; underflow gives a
// subnormal or zero. Leaves no floating-point flag set.
Extended textToReal(Text text, char16_t separator);
// The same without the exception, for the routines that answer 0 for a text
// it refuses: `ok` false then, the value +0 and the floating-point
// environment reset as before the throw. The value comes back in registers;
// written through a reference, the x87 form would store and load its 80 bits
// again, which costs more than a short text's whole conversion.
Extended readReal(Text text, char16_t separator, bool& ok);

// Text to integer: leading spaces, an optional sign, then decimal digits or a
// hexadecimal body ("$", "x", "X", "0x" or "0X" and up to eight significant
// hexadecimal digits, read as a two's-complement 32-bit pattern). Nothing may
// follow. Throws EConvertError quoting the whole text.
std::int32_t textToInteger(Text text);
// The same without the exception: `ok` false and the value 0 for a text it
// refuses.
std::int32_t readInteger(Text text, bool& ok);

}  // namespace calc
