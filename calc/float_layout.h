#pragma once

#include <cstdint>

// The bit layouts of the two binary formats the core takes apart by hand:
// the IEEE double and the x87 extended number.
namespace calc::layout {

// Double: sign bit 63, an 11-bit biased exponent, 52 fraction bits.
inline constexpr int kDoubleFractionBits = 52;
inline constexpr int kDoubleSignBit = 63;
inline constexpr std::uint64_t kDoubleFractionMask = (1ull << kDoubleFractionBits) - 1;
inline constexpr unsigned kDoubleExponentMask = 0x7FF;  // after shifting the fraction out
inline constexpr int kDoubleBias = 1023;
// A normal double is (2^52 + fraction) * 2^(biased exponent - 1075); a
// subnormal is fraction * 2^-1074.
inline constexpr int kDoubleIntegerExponentOffset = kDoubleBias + kDoubleFractionBits;  // 1075
inline constexpr int kDoubleSubnormalExponent = 1 - kDoubleIntegerExponentOffset;       // -1074

// Extended: a 15-bit biased exponent and a 64-bit significand whose top bit,
// bit 63, is the integer bit.
inline constexpr int kExtendedBias = 16383;
inline constexpr int kSignificandTopBit = 63;
// Shifting a double's 53-bit significand up by 11 sets bit 63.
inline constexpr int kDoubleToSignificandShift = kSignificandTopBit - kDoubleFractionBits;

}  // namespace calc::layout
