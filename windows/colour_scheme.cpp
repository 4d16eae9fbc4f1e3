/*
 * Turns the table's colours into GDI values; a brush is created at the first request for its
 * colour, then reused until the destructor deletes it.
 */
#include "colour_scheme.h"

#include "classic_colours.h"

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

COLORREF ColourScheme::colour(shell::Colour colour) const {
    const shell::Rgb rgb = shell::classicColour(colour);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

HBRUSH ColourScheme::brush(shell::Colour colour) const {
    // The enum value is the index, so it must stay below eight; a failed creation leaves null and
    // is retried.
    HBRUSH& b = brushes_[static_cast<std::size_t>(colour)];
    if (!b) b = CreateSolidBrush(this->colour(colour));
    return b;
}

}  // namespace kalkulator::win
