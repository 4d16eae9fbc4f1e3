#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// What every front-end says about an error, as text: the message it carries,
// its kind, and the text of the "Application Error" box of a failed start.
namespace shell {

// The message an error carries: calc::Exception's own, else what() of a
// standard exception read as UTF-8 (each byte that is not part of a
// well-formed sequence becomes U+FFFD, so the rest still shows), else empty.
std::u16string errorMessage(const std::exception_ptr& error);

// The kind of an error as the error tree spells it ("EOverflow"), else the
// C++ type's name ("std::runtime_error"), else "Exception".
std::u16string errorKind(const std::exception_ptr& error);

// The text of the "Application Error" box:
// "Exception <kind> in module <module> at <address>.\r\n<message>[.]\r\n",
// the address in upper-case hexadecimal, pointer-wide; the full stop is added
// unless the message is empty or already ends in one.
std::u16string applicationErrorText(std::u16string_view kind, std::u16string_view module,
                                    std::uintptr_t address, std::u16string_view message);

}  // namespace shell
