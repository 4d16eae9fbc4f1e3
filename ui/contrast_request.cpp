/*
 * Combines the GTK_THEME variable with the desktop's settings; the desktop is asked only if the
 * variable does not settle it.
 */
#include "contrast_request.h"

#include <cstdlib>
#include <cstring>

namespace kalkulator {

bool isHighContrastTheme(const char* theme) {
    // getenv gives null for an unset variable.
    return theme && std::strncmp(theme, "HighContrast", std::strlen("HighContrast")) == 0;
}

bool desktopAsksForHighContrast();  // contrast_request_gio.cpp or _none.cpp

bool highContrastRequested() {
    return isHighContrastTheme(std::getenv("GTK_THEME")) || desktopAsksForHighContrast();
}

}  // namespace kalkulator
