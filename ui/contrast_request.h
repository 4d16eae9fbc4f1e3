#pragma once

namespace kalkulator {

// Whether the desktop asks applications for high contrast: a high-contrast
// GTK theme named in GTK_THEME (HighContrast, HighContrastInverse), or, where
// the build has GIO, GNOME's high-contrast setting or high-contrast theme.
// Read once at start; the window never restyles itself while it runs.
bool highContrastRequested();

// The theme-name rule alone, for GTK_THEME's value ("HighContrast:dark").
bool isHighContrastTheme(const char* theme);

}  // namespace kalkulator
