#pragma once

#include <type_traits>

namespace calc {

// std::bit_cast, which the C++ library of Emscripten 3.1.6 lacks; the
// compiler builtin it rests on is there in every compiler we build with.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

}  // namespace calc
