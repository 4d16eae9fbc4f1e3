#pragma once

#include <windows.h>

namespace kalkulator::win {

// Turns a push button into a speed button: it never takes the keyboard
// focus, and a click is a left press and a release inside it, told to the
// top-level window as the button's BN_CLICKED.
void makeSpeedButton(HWND button);

}  // namespace kalkulator::win
