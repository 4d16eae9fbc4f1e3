#include "colour_scheme.h"

namespace kalkulator::win {

ColourScheme::ColourScheme(bool highContrast) : highContrast_(highContrast) {}

ColourScheme::~ColourScheme() {
    for (HBRUSH b : brushes_)
        if (b) DeleteObject(b);
}

bool ColourScheme::systemHighContrast() {
    HIGHCONTRASTW settings{};
    settings.cbSize = sizeof settings;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof settings, &settings, 0) &&
           (settings.dwFlags & HCF_HIGHCONTRASTON);
}

COLORREF ColourScheme::colour(form::Colour colour) const {
    switch (colour) {
        case form::Colour::clBackground: return RGB(0x3A, 0x6E, 0xA5);
        case form::Colour::clWindowText: return RGB(0x00, 0x00, 0x00);
        case form::Colour::clBtnFace: return RGB(0xD4, 0xD0, 0xC8);
        case form::Colour::clGradientActiveCaption: return RGB(0xA6, 0xCA, 0xF0);
        case form::Colour::clGradientInactiveCaption: return RGB(0xC0, 0xC0, 0xC0);
        case form::Colour::clBlue: return RGB(0x00, 0x00, 0xFF);
        case form::Colour::clWhite: return RGB(0xFF, 0xFF, 0xFF);
        case form::Colour::Default: break;
    }
    return GetSysColor(COLOR_BTNFACE);
}

HBRUSH ColourScheme::brush(form::Colour colour) const {
    HBRUSH& b = brushes_[static_cast<std::size_t>(colour)];
    if (!b) b = CreateSolidBrush(this->colour(colour));
    return b;
}

}  // namespace kalkulator::win
