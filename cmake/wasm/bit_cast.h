#pragma once

// Emscripten 3.1.6 comes with a libc++ that has no std::bit_cast; the
// compiler's builtin does the same, so the wasm build puts it in place
// (included before every source by cmake/wasm.cmake). A newer libc++ that
// has its own leaves this header empty.
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of the same size");
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
