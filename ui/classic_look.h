#pragma once

class QApplication;

namespace kalkulator {

// One fixed look whatever the desktop: the Fusion style, a palette of the
// classic system colours, the window's font as the application's, and
// metric-close substitutes for the designed fonts (Debian's
// fonts-liberation).
void applyClassicLook(QApplication& app);

// Registers Liberation Sans, Serif and Mono for "MS Sans Serif", "MS Serif"
// and "Courier". Part of applyClassicLook; idempotent.
void registerFontSubstitutes();

}  // namespace kalkulator
