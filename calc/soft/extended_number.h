#pragma once

// The software form of calc::Extended (contract in extended.h): the 80-bit
// encoding held in two integers, every operation done in integer arithmetic
// and rounded exactly as the x87 unit rounds at 64-bit precision. No long
// double anywhere, so the same results come out on every processor.
#include <cstdint>

namespace calc {

class Extended {
public:
    constexpr Extended() = default;
    static constexpr Extended fromInteger(std::int64_t n) {
        if (n == 0) return Extended();
        const std::uint64_t magnitude =
            n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        const int shift = __builtin_clzll(magnitude);
        return Extended(n < 0, static_cast<std::uint16_t>(kBias + 63 - shift), magnitude << shift);
    }
    static Extended fromDouble(double d);
    static constexpr Extended fromBits(bool negative, std::uint16_t biasedExponent,
                                       std::uint64_t significand) {
        return Extended(negative, biasedExponent, significand);
    }

    bool signBit() const { return top_ >> 15; }
    std::uint64_t significand() const { return significand_; }
    std::uint16_t biasedExponent() const { return top_ & 0x7FFF; }
    bool isInfinite() const { return biasedExponent() == 0x7FFF; }

    friend Extended operator-(Extended a) {
        a.top_ ^= 0x8000;
        return a;
    }
    friend Extended operator+(Extended a, Extended b) { return checked(sum(a, b, false)); }
    friend Extended operator-(Extended a, Extended b) { return checked(sum(a, b, true)); }
    friend Extended operator*(Extended a, Extended b) { return checked(product(a, b)); }
    friend Extended operator/(Extended a, Extended b) {
        if (b.significand_ == 0) [[unlikely]] {
            if (a.significand_ == 0) detail::raiseInvalidOp();
            detail::raiseZeroDivide();
        }
        return checked(quotient(a, b));
    }
    friend Extended sqrt(Extended a) {
        if (a.signBit() && a.significand_ != 0) [[unlikely]]
            detail::raiseInvalidOp();
        return squareRoot(a);
    }
    double toDouble() const;
    Extended roundToInteger() const;

    friend Extended addUnchecked(Extended a, Extended b) { return sum(a, b, false); }
    friend Extended multiplyUnchecked(Extended a, Extended b) { return product(a, b); }
    friend Extended divideUnchecked(Extended a, Extended b) { return quotient(a, b); }

    friend bool operator==(Extended a, Extended b);
    friend bool operator<(Extended a, Extended b);

private:
    static constexpr int kBias = 16383;

    constexpr Extended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
        : significand_(significand),
          top_(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)) {}

    static Extended checked(Extended r) {
        if (r.isInfinite()) [[unlikely]]
            detail::raiseOverflow();
        return r;
    }
    // Each rounds once; an overflow comes back as an infinity.
    static Extended sum(Extended a, Extended b, bool subtract);
    static Extended product(Extended a, Extended b);
    static Extended quotient(Extended a, Extended b);  // b != 0
    static Extended squareRoot(Extended a);            // a >= 0 or -0

    std::uint64_t significand_ = 0;
    std::uint16_t top_ = 0;  // sign and biased exponent, as stored
};

}  // namespace calc
