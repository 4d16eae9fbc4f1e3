#pragma once

#include <windows.h>

// The window is designed in pixels at 96 dpi; every position, size and font
// height is scaled from there by the dpi of the window's monitor.
namespace kalkulator::win {

constexpr UINT kDesignDpi = 96;

inline int scaled(int designPixels, UINT dpi) {
    return MulDiv(designPixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

}  // namespace kalkulator::win
