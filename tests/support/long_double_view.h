#pragma once

// The extended number as an x87 long double and back, through its bits, for
// the tests and benchmarks that compare with long double arithmetic on
// x86-64. Whichever form the core is built with, the encoding is the same.
#include <cstdint>
#include <cstring>

#include "extended.h"

namespace testsupport {

static_assert(__LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384,
              "comparing with long double needs the x87 80-bit format");

inline long double toLongDouble(calc::Extended x) {
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.significand();
    const auto top = static_cast<std::uint16_t>((x.signBit() ? 0x8000 : 0) | x.biasedExponent());
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &top, 2);
    long double v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

inline calc::Extended fromLongDouble(long double v) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof v);
    std::uint64_t significand;
    std::uint16_t top;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&top, bytes + 8, 2);
    return calc::Extended::fromBits(top >> 15, top & 0x7FFF, significand);
}

}  // namespace testsupport
