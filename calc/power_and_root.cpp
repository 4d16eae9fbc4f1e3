#include <algorithm>
#include <bit>
#include <cstdint>

#include "bit_cast.h"
#include "float_layout.h"
#include "obliczenia.h"
#include "quiet_arithmetic.h"
#include "uint128.h"

namespace calc {
namespace {

// One step of the loop as defined: the base times the accumulator in
// extended precision, rounded to double; overflow raises EOverflow.
double literalStep(Extended base, double accumulator) {
    return (base * Extended::fromDouble(accumulator)).toDouble();
}

// The loop's product is rounded twice, to 64 bits and then to 53. That gives
// the singly rounded double product unless the first rounding is inexact and
// the 11 bits between the 53rd and the 64th read 0x3FF or 0x400: only then
// can it carry into, or land on, the halfway point of the second.
// `significand` is the positive accumulator's 53-bit significand,
// `normalisedBase` the base's magnitude shifted up to bit 63.
bool mayRoundTwice(std::uint64_t significand, std::uint64_t normalisedBase) {
    using layout::kDoubleToSignificandShift;
    constexpr std::uint64_t kBetweenMask = (1ull << kDoubleToSignificandShift) - 1;
    constexpr std::uint64_t kHalfway = 1ull << (kDoubleToSignificandShift - 1);  // 0x400
    Uint128 p = static_cast<Uint128>(significand << kDoubleToSignificandShift) * normalisedBase;
    if (!(p >> 127)) p <<= 1;
    const std::uint64_t between = static_cast<std::uint64_t>(p >> 64) & kBetweenMask;
    return static_cast<std::uint64_t>(p) != 0 && (between == kHalfway - 1 || between == kHalfway);
}

// The loop for a base magnitude of 2 or more and up to 1024 steps, with a
// positive accumulator (rounding to nearest is symmetric, so the sign is
// the caller's). Most steps run as one double multiplication, which rounds
// once; a step where that could differ from the loop's double rounding, or
// where the double product overflows, is done as the loop does it.
double positivePower(std::uint32_t magnitude, std::int32_t steps) {
    double accumulator = 1;
    // Powers of two multiply exactly until 2^1023, the largest double power
    // of two: jump there directly, writing the exponent field.
    if (std::has_single_bit(magnitude)) {
        using namespace layout;
        constexpr int kLargestPowerOfTwo = kDoubleBias;
        const int k = std::countr_zero(magnitude);
        const std::int32_t exact = std::min<std::int32_t>(steps, kLargestPowerOfTwo / k);
        accumulator = bitCast<double>(static_cast<std::uint64_t>(kDoubleBias + k * exact)
                                      << kDoubleFractionBits);
        steps -= exact;
    }
    const Extended base = Extended::fromInteger(magnitude);
    const double factor = magnitude;
    const std::uint64_t normalisedBase = static_cast<std::uint64_t>(magnitude)
                                         << (32 + std::countl_zero(magnitude));
    for (; steps > 0; --steps) {
        const double product = accumulator * factor;
        const std::uint64_t significand =
            (bitCast<std::uint64_t>(accumulator) & layout::kDoubleFractionMask) |
            (1ull << layout::kDoubleFractionBits);
        if (mayRoundTwice(significand, normalisedBase) || __builtin_isinf(product)) [[unlikely]]
            accumulator = literalStep(base, accumulator);
        else
            accumulator = product;
    }
    return accumulator;
}

}  // namespace

double Potega(Text baseText, Text exponentText) {
    const std::int32_t base = textToInteger(baseText);
    const std::int32_t exponent = textToInteger(exponentText);
    if (exponent <= 0) return 1;
    // For 0, 1 and -1 the accumulator's sequence is known: +0 from the first
    // step on, always 1, or alternating -1 and 1. The loop would run up to
    // 2^31 - 1 times for them.
    switch (base) {
        case 0: return 0.0;
        case 1: return 1.0;
        case -1: return exponent % 2 ? -1.0 : 1.0;
        default: break;
    }
    // Any other base at least doubles the accumulator at each step, so the
    // loop has overflowed by step 1024 whatever the exponent.
    const std::int32_t steps = std::min<std::int32_t>(exponent, 1024);
    const std::uint32_t magnitude =
        base < 0 ? 0u - static_cast<std::uint32_t>(base) : static_cast<std::uint32_t>(base);
    const double power = positivePower(magnitude, steps);
    return base < 0 && steps % 2 ? -power : power;
}

double Pierwiastek(Text x, char16_t separator) {
    return sqrt(Quiet::read(x, separator)).toDouble();
}

}  // namespace calc
