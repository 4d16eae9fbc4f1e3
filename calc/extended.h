#pragma once

#include <cstdint>

// Every double operation of the core must round once to 53 bits.
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
#error "doubles must be computed at their own precision (on 32-bit x86: -msse2 -mfpmath=sse)"
#endif

namespace calc {

namespace detail {
[[noreturn]] void raiseInvalidOp();
[[noreturn]] void raiseZeroDivide();
[[noreturn]] void raiseOverflow();
}  // namespace detail

}  // namespace calc

// The 80-bit extended number calc::Extended: 1 sign bit, 15-bit exponent,
// 64-bit significand with an explicit integer bit. The build picks one of two
// forms with the same interface: the x87 unit itself where long double is that
// format (calc/x87/), integer arithmetic everywhere else (calc/soft/).
//
// Each operation rounds its exact result once to 64 significant bits, to
// nearest with ties to even, with gradual underflow; zeros keep their signs as
// the x87 unit gives them. A failing operation resets the floating-point
// environment and throws, before any later operation runs:
//   EInvalidOp   0/0 (zeros of either sign), sqrt of a number below zero
//   EZeroDivide  a non-zero number divided by zero
//   EOverflow    a result beyond the destination's largest finite value
// The checked operations hold finite values only, so these conditions are read
// off the operands and the result (an infinite result is exactly an overflow
// under rounding to nearest). That keeps the checks correct whatever the
// optimiser does, which status-flag tests are not.
//
// The unchecked sum, product, quotient and conversion to double round the
// same way but let an overflow through as an infinity, for the text
// conversion and the routines that answer 0 for any failure, which decide
// themselves when that is one; their operands must be finite, a divisor
// non-zero.
//
// Interface of both forms:
//   Extended()                         +0
//   fromInteger(std::int64_t)          exact (constexpr)
//   fromDouble(double)                 exact, for finite doubles
//   fromBits(sign, biased exponent, significand with its integer bit)
//   signBit(), biasedExponent(), significand()   the encoding
//   unary -, +, -, *, /, sqrt          as above; sqrt(-0) is -0
//   toDouble()                         rounded once to 53 bits with the
//                                      double's gradual underflow; EOverflow
//                                      from (2 - 2^-53) * 2^1023 up
//   roundToInteger()                   nearest integer, ties to even, sign kept
//   ==, <                              by value (+0 == -0)
//   addUnchecked, multiplyUnchecked, divideUnchecked, toDoubleUnchecked(),
//   isInfinite()
#include "extended_number.h"
