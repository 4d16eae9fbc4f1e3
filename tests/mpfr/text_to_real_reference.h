#pragma once

#include <optional>
#include <string_view>

#include "extended.h"

namespace xcheck {

// The value of a decimal text, computed in MPFR step by step as the
// conversion must: v = v * 10 + digit over all digits, each operation rounded
// to the extended format; then 10^(m mod 32), 10^(32 * ((m div 32) mod 16))
// and 10^(512 * (m div 512)), m = |n|, each the extended value nearest to
// its power of ten as MPFR computes it, multiplied in (n > 0) or divided out
// (n < 0), each rounded; n <= -5120 gives zero. Empty when any step
// overflows.
std::optional<calc::Extended> referenceTextToReal(bool negative, std::string_view digits, long n);

}  // namespace xcheck
