#pragma once

// Keeping benchmarked values alive and checking them.
//
// benchmark::DoNotOptimize on a double is miscompiled by Debian's GCC 12 at
// -O1 and above, so values pass through empty asm statements of our own: the
// compiler must assume the value is read and changed there.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

inline void keep(double& x) { asm volatile("" : "+x"(x)); }
inline void keep(long double& x) { asm volatile("" : "+t"(x)); }
template <typename T>
inline void keep(T*& p) {
    asm volatile("" : "+r"(p));
}
// Anything else: its address escapes and memory counts as read and written.
template <typename T>
inline void escape(T& x) {
    asm volatile("" : : "r"(&x) : "memory");
}

// A benchmarked result that differs from the same call made outside the
// timed loop makes every figure meaningless: stop loudly.
[[noreturn]] inline void mismatch(const std::string& what) {
    std::fprintf(stderr, "core_bench: result differs from the reference: %s\n", what.c_str());
    std::abort();
}

}  // namespace bench
