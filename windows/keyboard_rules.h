#pragma once

#include <windows.h>

namespace kalkulator::win {

class TForm1;

// The window's keyboard rules that the dialog keyboard rules do not give a
// window of its own class: Enter without Shift, Ctrl or Alt clicks the
// focused push button and nothing else; Esc clicks nothing; while a push
// button has the focus, the arrow keys move it among the focusable children
// of the same parent in focus order, wrapping round. True when `message` was
// taken here.
bool applyKeyboardRules(TForm1& form, const MSG& message);

// Delivers one message of the loop: the rules above, then Tab, Shift+Tab
// and Space through IsDialogMessageW, else the usual translation and
// dispatch.
void deliverMessage(TForm1& form, MSG& message);

// Runs the message loop until the application is told to end: its code.
int runMessageLoop(TForm1& form);

}  // namespace kalkulator::win
