#pragma once

#include <QColor>

#include "classic_colours.h"

namespace kalkulator {

// A classic colour of the window's description as Qt paints it.
inline QColor toQColor(shell::Colour colour) {
    const shell::Rgb c = shell::classicColour(colour);
    return QColor(c.red, c.green, c.blue);
}

}  // namespace kalkulator
