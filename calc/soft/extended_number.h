#pragma once

// The software form of calc::Extended (contract in extended.h): the 80-bit
// encoding held in two integers, every operation done in integer arithmetic
// and rounded exactly as the x87 unit rounds at 64-bit precision. No long
// double anywhere, so the same results come out on every processor.
#include <cstdint>
#include <cstring>

#include "float_layout.h"
#include "uint128.h"

namespace calc {

class Extended {
public:
    constexpr Extended() = default;
    static constexpr Extended fromInteger(std::int64_t n) {
        if (n == 0) return Extended();
        const std::uint64_t magnitude =
            n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        const int shift = __builtin_clzll(magnitude);
        return Extended(n < 0,
                        static_cast<std::uint16_t>(kBias + layout::kSignificandTopBit - shift),
                        magnitude << shift);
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
    double toDouble() const {
        const double d = toDoubleUnchecked();
        if (__builtin_isinf(d)) [[unlikely]]
            detail::raiseOverflow();
        return d;
    }
    double toDoubleUnchecked() const {
        // A normal number well inside the double's range: its top 53 bits,
        // rounded on the 11 below. Everything else out of line.
        using namespace layout;
        constexpr int kDropped = kDoubleToSignificandShift;
        constexpr std::uint64_t kHalfUnit = 1ull << (kDropped - 1);
        constexpr int kInfinite = static_cast<int>(kDoubleExponentMask);
        int biased = biasedExponent() - kBias + kDoubleBias;
        if (biased < 1 || biased >= kInfinite) [[unlikely]]
            return toDoubleInGeneral();
        std::uint64_t m = significand_ >> kDropped;
        const std::uint64_t rest = significand_ & ((1ull << kDropped) - 1);
        if (rest > kHalfUnit || (rest == kHalfUnit && (m & 1))) {
            if (++m == 1ull << (kDoubleFractionBits + 1)) {
                m >>= 1;
                ++biased;  // an infinity when it reaches kInfinite
            }
        }
        const std::uint64_t bits = static_cast<std::uint64_t>(signBit()) << kDoubleSignBit |
                                   static_cast<std::uint64_t>(biased) << kDoubleFractionBits |
                                   (m & kDoubleFractionMask);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    Extended roundToInteger() const;

    friend Extended addUnchecked(Extended a, Extended b) { return sum(a, b, false); }
    friend Extended multiplyUnchecked(Extended a, Extended b) { return product(a, b); }
    friend Extended divideUnchecked(Extended a, Extended b) { return quotient(a, b); }

    friend bool operator==(Extended a, Extended b);
    friend bool operator<(Extended a, Extended b);

private:
    static constexpr int kBias = layout::kExtendedBias;
    static constexpr int kMaxFinite = 0x7FFE;
    static constexpr std::uint64_t kTop = 1ull << layout::kSignificandTopBit;

    // Both operands normal: 1 <= biased <= kMaxFinite.
    static bool normal(int biased) { return static_cast<unsigned>(biased - 1) < kMaxFinite; }

    constexpr Extended(bool negative, std::uint16_t biasedExponent, std::uint64_t significand)
        : significand_(significand),
          top_(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent)) {}

    static Extended checked(Extended r) {
        if (r.isInfinite()) [[unlikely]]
            detail::raiseOverflow();
        return r;
    }
    // Each rounds once; an overflow comes back as an infinity. The products
    // and quotients of normal numbers whose results stay clear of both ends
    // of the range are done here, where the text conversion's loops can
    // inline them; everything else is done in general out of line.
    static Extended sum(Extended a, Extended b, bool subtract);
    static Extended product(Extended a, Extended b) {
        const int ea = a.biasedExponent();
        const int eb = b.biasedExponent();
        int biased = ea + eb - kBias;
        if (!normal(ea) || !normal(eb) || biased < 1 || biased > kMaxFinite - 2) [[unlikely]]
            return productInGeneral(a, b);
        Uint128 p = static_cast<Uint128>(a.significand_) * b.significand_;
        if (p >> 127)
            ++biased;
        else
            p <<= 1;
        std::uint64_t hi = static_cast<std::uint64_t>(p >> 64);
        const auto lo = static_cast<std::uint64_t>(p);
        if (lo > kTop || (lo == kTop && (hi & 1))) {
            if (++hi == 0) {
                hi = kTop;
                ++biased;
            }
        }
        return Extended(a.signBit() != b.signBit(), static_cast<std::uint16_t>(biased), hi);
    }
    static Extended quotient(Extended a, Extended b) {  // b != 0
        const int ea = a.biasedExponent();
        const int eb = b.biasedExponent();
        int biased = ea - eb + kBias;
        if (!normal(ea) || !normal(eb) || biased < 2 || biased > kMaxFinite - 1) [[unlikely]]
            return quotientInGeneral(a, b);
        // The numerator shifted so that the quotient has exactly 64 bits.
        const bool shiftLess = a.significand_ >= b.significand_;
        const std::uint64_t hi = shiftLess ? a.significand_ >> 1 : a.significand_;
        const std::uint64_t lo = shiftLess ? a.significand_ << 63 : 0;
        biased -= shiftLess ? 0 : 1;
        std::uint64_t r;
        std::uint64_t q = divideWide(hi, lo, b.significand_, r);
        // The remainder against half the divisor, without overflowing.
        const std::uint64_t rest = b.significand_ - r;
        if (r > rest || (r == rest && (q & 1))) {
            if (++q == 0) {
                q = kTop;
                ++biased;
            }
        }
        return Extended(a.signBit() != b.signBit(), static_cast<std::uint16_t>(biased), q);
    }
    static Extended squareRoot(Extended a);  // a >= 0 or -0
    static Extended productInGeneral(Extended a, Extended b);
    static Extended quotientInGeneral(Extended a, Extended b);
    double toDoubleInGeneral() const;

    std::uint64_t significand_ = 0;
    std::uint16_t top_ = 0;  // sign and biased exponent, as stored
};

}  // namespace calc
