#pragma once

#include <windows.h>

#include <string_view>

namespace kalkulator::win {

// Besides the user's own typing, other programs can change a field: an
// assistive client sets its value with WM_SETTEXT, and any program can send
// a paste, a cut or a character. A guarded read-only field (Wynik) refuses
// all of them and takes text only from writeResult; every guarded field
// refuses them while a modal box has disabled the window it belongs to.
void guardField(HWND field, bool readOnly);

// Sets the text of a guarded read-only field and tells assistive clients
// that its value changed, even when the text is the same as before.
void writeResult(HWND field, std::u16string_view text);

}  // namespace kalkulator::win
