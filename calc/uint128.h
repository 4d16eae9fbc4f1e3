#pragma once

// calc::Uint128, the unsigned 128-bit integer of the core's exact products
// and quotients: the compiler's own where it has one (the 64-bit targets of
// GCC and Clang), two 64-bit words elsewhere (32-bit processors). The
// two-word form does everything the core asks of the type with the results
// of unsigned __int128: the full 64 x 64 product, sums, shifts by 0 to 127,
// bit operations, comparisons and division by a 64-bit divisor. Defining
// KALKULATOR_TWO_WORD_UINT128 before including this header picks the two-word
// form where the compiler's exists, so that its tests can compare the two.
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace calc {

class TwoWordUint128 {
public:
    constexpr TwoWordUint128() = default;
    // Converts from every integer type as the built-in type does: a negative
    // value becomes 2^128 minus its magnitude.
    template <std::integral T>
    constexpr TwoWordUint128(T v) : low_(static_cast<std::uint64_t>(v)) {  // NOLINT
        if constexpr (std::is_signed_v<T>) high_ = v < 0 ? ~0ull : 0;
    }
    static constexpr TwoWordUint128 fromWords(std::uint64_t high, std::uint64_t low) {
        TwoWordUint128 r;
        r.high_ = high;
        r.low_ = low;
        return r;
    }
    constexpr std::uint64_t high() const { return high_; }
    constexpr std::uint64_t low() const { return low_; }

    // Narrowing keeps the low bits, as for the built-in type.
    template <std::integral T>
    explicit constexpr operator T() const {
        return static_cast<T>(low_);
    }
    explicit constexpr operator bool() const { return (low_ | high_) != 0; }

    // a * b in full, from four 32 x 32 bit products (one instruction each on
    // a 32-bit processor).
    static constexpr TwoWordUint128 product(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);
        return fromWords(p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                         (middle << 32) | (p00 & kLow32));
    }

    // (high * 2^64 + low) / d and its remainder, for high < d, so that the
    // quotient fits in a word: long division in 32-bit digits of the
    // divisor shifted up to its top bit. Each quotient digit is estimated
    // from the top digit of the divisor and corrected against the whole
    // two-digit divisor, which makes it exact.
    static constexpr std::uint64_t divideWords(std::uint64_t high, std::uint64_t low,
                                               std::uint64_t d, std::uint64_t& remainder) {
        constexpr std::uint64_t kBase = 1ull << 32;
        const int shift = std::countl_zero(d);
        d <<= shift;
        std::uint64_t rest = shift == 0 ? high : (high << shift) | (low >> (64 - shift));
        low <<= shift;
        const std::uint64_t d1 = d >> 32, d0 = d & kLow32;
        std::uint64_t quotient = 0;
        const std::uint64_t digits[2] = {low >> 32, low & kLow32};
        for (const std::uint64_t next : digits) {
            // rest * 2^32 + next over d; rest < d, so the digit is below 2^32.
            std::uint64_t digit = rest / d1;
            std::uint64_t r = rest - digit * d1;
            while (digit >= kBase || digit * d0 > ((r << 32) | next)) {
                --digit;
                r += d1;
                if (r >= kBase) break;
            }
            // The true remainder is below d: the words' overflow cancels.
            rest = ((rest << 32) | next) - digit * d;
            quotient = (quotient << 32) | digit;
        }
        remainder = rest >> shift;
        return quotient;
    }

    friend constexpr TwoWordUint128 operator+(TwoWordUint128 a, TwoWordUint128 b) {
        const std::uint64_t low = a.low_ + b.low_;
        return fromWords(a.high_ + b.high_ + (low < a.low_), low);
    }
    friend constexpr TwoWordUint128 operator-(TwoWordUint128 a, TwoWordUint128 b) {
        return fromWords(a.high_ - b.high_ - (a.low_ < b.low_), a.low_ - b.low_);
    }
    friend constexpr TwoWordUint128 operator*(TwoWordUint128 a, TwoWordUint128 b) {
        TwoWordUint128 r = product(a.low_, b.low_);
        r.high_ += a.low_ * b.high_ + a.high_ * b.low_;
        return r;
    }
    // Division by a word only: the core never divides by more.
    friend constexpr TwoWordUint128 operator/(TwoWordUint128 n, std::uint64_t d) {
        std::uint64_t remainder;
        return divide(n, d, remainder);
    }
    friend constexpr TwoWordUint128 operator%(TwoWordUint128 n, std::uint64_t d) {
        std::uint64_t remainder;
        divide(n, d, remainder);
        return remainder;
    }
    // Shift counts from 0 to 127, as for the built-in type.
    friend constexpr TwoWordUint128 operator<<(TwoWordUint128 a, int n) {
        if (n == 0) return a;
        if (n >= 64) return fromWords(a.low_ << (n - 64), 0);
        return fromWords((a.high_ << n) | (a.low_ >> (64 - n)), a.low_ << n);
    }
    friend constexpr TwoWordUint128 operator>>(TwoWordUint128 a, int n) {
        if (n == 0) return a;
        if (n >= 64) return fromWords(0, a.high_ >> (n - 64));
        return fromWords(a.high_ >> n, (a.low_ >> n) | (a.high_ << (64 - n)));
    }
    friend constexpr TwoWordUint128 operator&(TwoWordUint128 a, TwoWordUint128 b) {
        return fromWords(a.high_ & b.high_, a.low_ & b.low_);
    }
    friend constexpr TwoWordUint128 operator|(TwoWordUint128 a, TwoWordUint128 b) {
        return fromWords(a.high_ | b.high_, a.low_ | b.low_);
    }
    friend constexpr TwoWordUint128 operator^(TwoWordUint128 a, TwoWordUint128 b) {
        return fromWords(a.high_ ^ b.high_, a.low_ ^ b.low_);
    }
    friend constexpr TwoWordUint128 operator~(TwoWordUint128 a) {
        return fromWords(~a.high_, ~a.low_);
    }
    friend constexpr bool operator==(TwoWordUint128 a, TwoWordUint128 b) {
        return a.high_ == b.high_ && a.low_ == b.low_;
    }
    friend constexpr std::strong_ordering operator<=>(TwoWordUint128 a, TwoWordUint128 b) {
        return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
    }

    constexpr TwoWordUint128& operator+=(TwoWordUint128 b) { return *this = *this + b; }
    constexpr TwoWordUint128& operator-=(TwoWordUint128 b) { return *this = *this - b; }
    constexpr TwoWordUint128& operator*=(TwoWordUint128 b) { return *this = *this * b; }
    constexpr TwoWordUint128& operator<<=(int n) { return *this = *this << n; }
    constexpr TwoWordUint128& operator>>=(int n) { return *this = *this >> n; }
    constexpr TwoWordUint128& operator&=(TwoWordUint128 b) { return *this = *this & b; }
    constexpr TwoWordUint128& operator|=(TwoWordUint128 b) { return *this = *this | b; }
    constexpr TwoWordUint128& operator^=(TwoWordUint128 b) { return *this = *this ^ b; }

private:
    static constexpr std::uint64_t kLow32 = 0xFFFFFFFF;

    // Any n: the high word's own quotient first when it is not below d.
    static constexpr TwoWordUint128 divide(TwoWordUint128 n, std::uint64_t d,
                                           std::uint64_t& remainder) {
        const std::uint64_t high = n.high_ < d ? 0 : n.high_ / d;
        const std::uint64_t low =
            divideWords(n.high_ < d ? n.high_ : n.high_ % d, n.low_, d, remainder);
        return fromWords(high, low);
    }

    std::uint64_t low_ = 0;
    std::uint64_t high_ = 0;
};

#if defined(__SIZEOF_INT128__) && !defined(KALKULATOR_TWO_WORD_UINT128)
__extension__ typedef unsigned __int128 Uint128;
#else
using Uint128 = TwoWordUint128;
#endif

// (hi * 2^64 + lo) / d and its remainder, for hi < d: the quotient fits in
// 64 bits, so one 128/64 division does it where the processor has one.
// The same in every translation unit, whichever Uint128 it picked.
inline std::uint64_t divideWide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                std::uint64_t& remainder) {
#if defined(__x86_64__)
    std::uint64_t q;
    asm("divq %4" : "=a"(q), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    return q;
#elif defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    const Wide n = (static_cast<Wide>(hi) << 64) | lo;
    remainder = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#else
    return TwoWordUint128::divideWords(hi, lo, d, remainder);
#endif
}

}  // namespace calc
