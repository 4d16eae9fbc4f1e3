#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// On Windows wchar_t and char16_t are both UTF-16 code units; these copy
// between the core's texts and the Windows API's.
namespace kalkulator::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring wide(std::u16string_view text) { return {text.begin(), text.end()}; }

inline std::u16string utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

// The whole text of a window, however long.
inline std::u16string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return utf16(text);
}

}  // namespace kalkulator::win
