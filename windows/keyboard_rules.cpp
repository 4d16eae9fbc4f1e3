/*
 * Runs the form's message loop and decides what Enter, Escape and the arrow keys do before
 * Windows' dialog handling sees them. Each message goes first to the keyboard rules, then to
 * IsDialogMessageW, and is translated and dispatched only if neither took it. A true result from
 * the rules therefore means the key goes no further.
 */
#include "keyboard_rules.h"

#include <algorithm>
#include <vector>

#include "focus_order.h"
#include "form1.h"

namespace kalkulator::win {
namespace {

bool held(int key) { return GetKeyState(key) < 0; }

bool isPushButton(const TForm1& form, HWND window) {
    const shell::Control* row = form.rowOf(window);
    return row && row->kind == shell::Kind::Button;
}

// The children of `from`'s parent that can hold the focus, in focus order.
std::vector<HWND> focusableSiblings(const TForm1& form, HWND from) {
    // `from` must be one of the form's controls, since its row is dereferenced unchecked;
    // moveAmongSiblings is reached only after isPushButton has found that row.
    const shell::Control* self = form.rowOf(from);
    std::vector<HWND> siblings;
    for (const shell::Control* c : shell::focusOrder(self->parent)) {
        HWND w = form.control(c->name);
        // `from` stays in the list even when disabled or hidden, so its place can be found.
        if (w == from || (IsWindowEnabled(w) && IsWindowVisible(w))) siblings.push_back(w);
    }
    return siblings;
}

void moveAmongSiblings(const TForm1& form, HWND from, bool forward) {
    const std::vector<HWND> siblings = focusableSiblings(form, from);
    const auto it = std::find(siblings.begin(), siblings.end(), from);
    if (it == siblings.end()) return;
    const auto n = static_cast<std::ptrdiff_t>(siblings.size());
    const std::ptrdiff_t at = it - siblings.begin();
    // Adding n - 1 steps back without going negative: of 4 siblings, place 0 goes back to (0 + 3)
    // % 4 = 3, and place 3 goes forward to 0.
    SetFocus(siblings[static_cast<std::size_t>((at + (forward ? 1 : n - 1)) % n)]);
}

}  // namespace

bool applyKeyboardRules(TForm1& form, const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    HWND window = form.handle();
    if (message.hwnd != window && !IsChild(window, message.hwnd)) return false;
    HWND focus = GetFocus();
    switch (message.wParam) {
        case VK_RETURN:
            if (message.message == WM_KEYDOWN && !held(VK_SHIFT) && !held(VK_CONTROL) &&
                !held(VK_MENU) && isPushButton(form, focus))
                SendMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                             reinterpret_cast<LPARAM>(focus));
            // Enter is swallowed even when it presses nothing, so the dialog handling cannot turn
            // it into a default-button command.
            return true;
        case VK_ESCAPE: return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            // Elsewhere, as in an edit field, the arrows keep their usual meaning.
            if (message.message != WM_KEYDOWN || !isPushButton(form, focus)) return false;
            moveAmongSiblings(form, focus, message.wParam == VK_RIGHT || message.wParam == VK_DOWN);
            return true;
        default: return false;
    }
}

void deliverMessage(TForm1& form, MSG& message) {
    if (applyKeyboardRules(form, message)) return;
    // On true the message has already been dispatched; doing it again would deliver it twice.
    if (IsDialogMessageW(form.handle(), &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int runMessageLoop(TForm1& form) {
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(message.wParam);
        if (got < 0) return 1;
        // Each turn runs under a guard of its own: nothing that fails here
        // ends the application.
        try {
            deliverMessage(form, message);
        } catch (...) {
        }
    }
}

}  // namespace kalkulator::win
