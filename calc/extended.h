#pragma once

#include <cstdint>
#include <cstring>

namespace calc {

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "Extended needs the 80-bit x87 format; another target needs a software form");

namespace detail {
[[noreturn]] void raiseInvalidOp();
[[noreturn]] void raiseZeroDivide();
[[noreturn]] void raiseOverflow();
}  // namespace detail

// The 80-bit extended number: 1 sign bit, 15-bit exponent, 64-bit significand
// with an explicit integer bit. Every value held is finite.
//
// Each operation rounds its exact result once to 64 significant bits, to
// nearest with ties to even, with gradual underflow. A failing operation
// resets the floating-point environment and throws, before any later
// operation runs:
//   EInvalidOp   0/0 (zeros of either sign), sqrt of a number below zero
//   EZeroDivide  a non-zero number divided by zero
//   EOverflow    a result beyond the destination's largest finite value
// Because every operand is finite, these conditions are read off the operands
// and the result (an infinite result is exactly an overflow under rounding to
// nearest). That keeps the checks correct whatever the optimiser does, which
// status-flag tests are not.
class Extended {
public:
    constexpr Extended() = default;
    static constexpr Extended fromInteger(std::int64_t n) {
        return Extended(static_cast<long double>(n));
    }
    static Extended fromDouble(double d) { return Extended(d); }
    // A finite long double (the x87 register format itself).
    static Extended fromLongDouble(long double v) { return Extended(v); }
    // Raw encoding: sign, biased 15-bit exponent, significand with its
    // explicit integer bit.
    static Extended fromBits(bool negative, std::uint16_t biasedExponent,
                             std::uint64_t significand) {
        unsigned char bytes[sizeof(long double)] = {};
        const std::uint16_t top =
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent);
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &top, 2);
        long double v;
        std::memcpy(&v, bytes, sizeof v);
        return Extended(v);
    }

    long double value() const { return v_; }
    bool signBit() const { return __builtin_signbit(v_); }
    std::uint64_t significand() const {
        std::uint64_t m;
        std::memcpy(&m, &v_, 8);
        return m;
    }
    std::uint16_t biasedExponent() const {
        std::uint16_t top;
        std::memcpy(&top, reinterpret_cast<const unsigned char*>(&v_) + 8, 2);
        return top & 0x7FFF;
    }

    friend Extended operator-(Extended a) { return Extended(-a.v_); }
    friend Extended operator+(Extended a, Extended b) { return checked(a.v_ + b.v_); }
    friend Extended operator-(Extended a, Extended b) { return checked(a.v_ - b.v_); }
    friend Extended operator*(Extended a, Extended b) { return checked(a.v_ * b.v_); }
    friend Extended operator/(Extended a, Extended b) {
        if (b.v_ == 0) [[unlikely]] {
            if (a.v_ == 0) detail::raiseInvalidOp();
            detail::raiseZeroDivide();
        }
        return checked(a.v_ / b.v_);
    }
    // sqrt(-0) is -0 and does not fail.
    friend Extended sqrt(Extended a) {
        if (a.v_ < 0) [[unlikely]]
            detail::raiseInvalidOp();
        return Extended(__builtin_sqrtl(a.v_));
    }
    // Rounded once from the full extended value; subnormal results are
    // correctly rounded, magnitudes from (2 - 2^-53) * 2^1023 up overflow.
    double toDouble() const {
        const double d = static_cast<double>(v_);
        if (__builtin_isinf(d)) [[unlikely]]
            detail::raiseOverflow();
        return d;
    }
    // The nearest integer, ties to even, as an extended number.
    Extended roundToInteger() const { return Extended(__builtin_rintl(v_)); }

    friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }

private:
    explicit constexpr Extended(long double v) : v_(v) {}
    static Extended checked(long double r) {
        if (__builtin_isinf(r)) [[unlikely]]
            detail::raiseOverflow();
        return Extended(r);
    }

    long double v_ = 0;
};

}  // namespace calc
