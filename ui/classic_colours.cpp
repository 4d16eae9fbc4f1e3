/*
 * Translates the form's colour names into fixed RGB values, so the result does not depend on the
 * desktop.
 */
#include "classic_colours.h"

namespace kalkulator {

QColor classicColour(form::Colour colour) {
    switch (colour) {
        case form::Colour::clBackground: return QColor(0x3A, 0x6E, 0xA5);
        case form::Colour::clWindowText: return QColor(0x00, 0x00, 0x00);
        case form::Colour::clBtnFace: return QColor(0xD4, 0xD0, 0xC8);
        case form::Colour::clGradientActiveCaption: return QColor(0xA6, 0xCA, 0xF0);
        case form::Colour::clGradientInactiveCaption: return QColor(0xC0, 0xC0, 0xC0);
        case form::Colour::clBlue: return QColor(0x00, 0x00, 0xFF);
        case form::Colour::clWhite: return QColor(0xFF, 0xFF, 0xFF);
        // Default has no value of its own: it leaves the switch and returns an invalid QColor,
        // which isValid() tells apart from black.
        case form::Colour::Default: break;
    }
    return {};
}

}  // namespace kalkulator
