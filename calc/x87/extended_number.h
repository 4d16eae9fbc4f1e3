#pragma once

// The x87 form of calc::Extended (contract in extended.h): a long double,
// computed by the x87 unit at 64-bit precision.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace calc {

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "the x87 form needs long double in the 80-bit format");

class Extended {
public:
    constexpr Extended() = default;
    static constexpr Extended fromInteger(std::int64_t n) {
        return Extended(static_cast<long double>(n));
    }
    static Extended fromDouble(double d) { return Extended(d); }
    // A finite long double (the x87 register format itself), for tests that
    // compare with the unit.
    static Extended fromLongDouble(long double v) { return Extended(v); }
    static Extended fromBits(bool negative, std::uint16_t biasedExponent,
                             std::uint64_t significand) {
        const std::uint16_t top =
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biasedExponent);
        // One 16-byte store that the 10-byte x87 load can take its bytes from.
        // Written as two stores (significand, then sign and exponent), the load
        // would span both, which the processor cannot forward: it waits until
        // they reach the cache, a dozen cycles on the hottest path.
        alignas(16) unsigned char bytes[16];
        _mm_store_si128(reinterpret_cast<__m128i*>(bytes),
                        _mm_set_epi64x(top, static_cast<long long>(significand)));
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
    bool isInfinite() const { return __builtin_isinf(v_); }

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
    friend Extended sqrt(Extended a) {
        if (a.v_ < 0) [[unlikely]]
            detail::raiseInvalidOp();
        return Extended(__builtin_sqrtl(a.v_));
    }
    double toDouble() const {
        const double d = static_cast<double>(v_);
        if (__builtin_isinf(d)) [[unlikely]]
            detail::raiseOverflow();
        return d;
    }
    double toDoubleUnchecked() const { return static_cast<double>(v_); }
    Extended roundToInteger() const { return Extended(__builtin_rintl(v_)); }

    friend Extended addUnchecked(Extended a, Extended b) { return Extended(a.v_ + b.v_); }
    friend Extended multiplyUnchecked(Extended a, Extended b) { return Extended(a.v_ * b.v_); }
    friend Extended divideUnchecked(Extended a, Extended b) { return Extended(a.v_ / b.v_); }

    friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }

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
