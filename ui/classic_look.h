#pragma once

class QApplication;

namespace kalkulator {

// The designed colours, or the desktop's high contrast: black text on white
// everywhere, the designed colours left out (white on #A6CAF0 in Wynik and
// black on pure blue in "Opcje" are hard to read).
enum class Contrast { Designed, High };

// One fixed look whatever the desktop: the Fusion style, a palette of the
// classic system colours (or the high-contrast one), the window's font as
// the application's, and metric-close substitutes for the designed fonts
// (Debian's fonts-liberation).
void applyClassicLook(QApplication& app, Contrast contrast = Contrast::Designed);

// The contrast the last applyClassicLook chose; the window's builder gives
// controls their designed colours only with Contrast::Designed.
Contrast currentContrast();

// Registers Liberation Sans, Serif and Mono for "MS Sans Serif", "MS Serif"
// and "Courier". Part of applyClassicLook; idempotent.
void registerFontSubstitutes();

}  // namespace kalkulator
