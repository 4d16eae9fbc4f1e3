#pragma once

// The extended number as an x87 long double and back, through its bits, for
// the tests and benchmarks that compare with long double arithmetic on
// x86-64. Whichever form the core is built with, the encoding is the same.
#include <cstdint>
#include <cstring>

#include "extended.h"

namespace testsupport {

#if __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384

// The x87 form holds a long double already. Taking it apart and putting it
// together again costs a store-forwarding stall each way, more than a short
// text's whole conversion that the benchmarks time with it.
template <typename X>
long double longDoubleOf(X x) {
    if constexpr (requires { x.value(); }) {
        return x.value();
    } else {
        unsigned char bytes[sizeof(long double)] = {};
        const std::uint64_t significand = x.significand();
        const auto top =
            static_cast<std::uint16_t>((x.signBit() ? 0x8000 : 0) | x.biasedExponent());
        std::memcpy(bytes, &significand, 8);
        std::memcpy(bytes + 8, &top, 2);
        long double v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
}

template <typename X>
X extendedOf(long double v) {
    if constexpr (requires { X::fromLongDouble(v); }) {
        return X::fromLongDouble(v);
    } else {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &v, sizeof v);
        std::uint64_t significand;
        std::uint16_t top;
        std::memcpy(&significand, bytes, 8);
        std::memcpy(&top, bytes + 8, 2);
        return X::fromBits(top >> 15, top & 0x7FFF, significand);
    }
}

inline long double toLongDouble(calc::Extended x) { return longDoubleOf(x); }
inline calc::Extended fromLongDouble(long double v) { return extendedOf<calc::Extended>(v); }

#else
// A wider long double (the 128-bit format of aarch64) holds every extended
// value exactly, subnormals included; comparisons with long double literals
// then hold for the literals that both formats hold exactly.
static_assert(__LDBL_MANT_DIG__ >= 64 && __LDBL_MAX_EXP__ >= 16384 &&
                  __LDBL_MIN_EXP__ - __LDBL_MANT_DIG__ <= -16382 - 63,
              "comparing with long double needs a format that holds every extended value");

inline long double toLongDouble(calc::Extended x) {
    const int exponent = (x.biasedExponent() == 0 ? 1 : x.biasedExponent()) - 16383 - 63;
    const long double v = __builtin_ldexpl(static_cast<long double>(x.significand()), exponent);
    return x.signBit() ? -v : v;
}
#endif

}  // namespace testsupport
