#pragma once

#include <cstdint>

#include "control.h"

namespace shell {

struct Rgb {
    std::uint8_t red, green, blue;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The classic values of the system colours the window was designed with.
// Linux and the browser have no system colours of these names, and the
// Windows ones follow the user's theme: every front-end paints these, so the
// window keeps its designed contrast everywhere. Default has no value of its
// own (the kind's or the parent's colour shows); it gives black.
constexpr Rgb classicColour(Colour colour) {
    switch (colour) {
        case Colour::clBackground: return {0x3A, 0x6E, 0xA5};
        case Colour::clWindowText: return {0x00, 0x00, 0x00};
        case Colour::clBtnFace: return {0xD4, 0xD0, 0xC8};
        case Colour::clGradientActiveCaption: return {0xA6, 0xCA, 0xF0};
        case Colour::clGradientInactiveCaption: return {0xC0, 0xC0, 0xC0};
        case Colour::clBlue: return {0x00, 0x00, 0xFF};
        case Colour::clWhite: return {0xFF, 0xFF, 0xFF};
        case Colour::Default: break;
    }
    return {0x00, 0x00, 0x00};
}

}  // namespace shell
