#pragma once

#include <windows.h>

#include <array>

#include "control_table.h"

namespace kalkulator::win {

// The colours the window paints with. Normally the classic values of the
// system colours it was designed with (today's desktop colour is often black,
// which would hide the labels); in a high-contrast theme the system's own
// colours hold and the window sets none of its own.
class ColourScheme {
public:
    explicit ColourScheme(bool highContrast);
    ~ColourScheme();
    ColourScheme(const ColourScheme&) = delete;
    ColourScheme& operator=(const ColourScheme&) = delete;

    // Whether the user has a high-contrast theme on.
    static bool systemHighContrast();

    bool highContrast() const { return highContrast_; }
    COLORREF colour(shell::Colour colour) const;
    // A brush of that colour, owned by the scheme.
    HBRUSH brush(shell::Colour colour) const;

private:
    bool highContrast_;
    mutable std::array<HBRUSH, 8> brushes_{};
};

}  // namespace kalkulator::win
