#include "field_guard.h"

#include <string>

#include "control_procedure.h"
#include "wide_text.h"

namespace kalkulator::win {
namespace {

// Marks a read-only field. Looked up only for the rare messages that change
// a text: a property costs a round trip to Wine's server.
constexpr wchar_t kReadOnly[] = L"KalkulatorReadOnly";
// Set while writeResult itself sets the text.
thread_local bool tWritingResult = false;

bool changesText(UINT message) {
    switch (message) {
        case WM_SETTEXT:
        case EM_REPLACESEL:
        case WM_PASTE:
        case WM_CUT:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_UNDO:
        case WM_CHAR:
        case WM_IME_CHAR:
        case EM_SETREADONLY: return true;
        default: return false;
    }
}

LRESULT CALLBACK guarded(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) {
        RemovePropW(field, kReadOnly);
    } else if (changesText(message)) {
        // A read-only field keeps ES_READONLY (EM_SETREADONLY is refused), so
        // the characters it sees only select and copy.
        const bool readOnly = GetPropW(field, kReadOnly) != nullptr;
        const bool typed = message == WM_CHAR || message == WM_IME_CHAR;
        const bool refused = !IsWindowEnabled(GetAncestor(field, GA_ROOT)) ||
                             (readOnly && !tWritingResult && !typed);
        if (refused) return message == WM_SETTEXT ? FALSE : 0;
    }
    return callOwnProcedure(field, message, wParam, lParam);
}

}  // namespace

void guardField(HWND field, bool readOnly) {
    if (readOnly) SetPropW(field, kReadOnly, field);
    putProcedureBefore(field, guarded);
}

void writeResult(HWND field, std::u16string_view text) {
    tWritingResult = true;
    SetWindowTextW(field, wide(text).c_str());
    tWritingResult = false;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, field, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace kalkulator::win
