// A build without GIO knows only the theme named in GTK_THEME.
#include "contrast_request.h"

namespace kalkulator {

bool desktopAsksForHighContrast() { return false; }

}  // namespace kalkulator
