#include "speed_button.h"

#include <windowsx.h>

#include "control_procedure.h"

namespace kalkulator::win {
namespace {

bool inside(HWND button, LPARAM lParam) {
    RECT r;
    GetClientRect(button, &r);
    return PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

LRESULT CALLBACK speedButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The button's own handling of a press would take the focus.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetCapture(button);
            SendMessageW(button, BM_SETSTATE, TRUE, 0);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == button)
                SendMessageW(button, BM_SETSTATE, inside(button, lParam), 0);
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() != button) return 0;
            ReleaseCapture();  // unpresses through WM_CAPTURECHANGED
            if (inside(button, lParam))
                SendMessageW(GetAncestor(button, GA_ROOT), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
            return 0;
        case WM_CAPTURECHANGED: SendMessageW(button, BM_SETSTATE, FALSE, 0); return 0;
        // Clicked with the mouse only. (BM_CLICK, which assistive tools use
        // as the default action, arrives as a press and release inside.)
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR: return 0;
        case WM_GETDLGCODE: return DLGC_STATIC;
        default: return callOwnProcedure(button, message, wParam, lParam);
    }
}

}  // namespace

void makeSpeedButton(HWND button) { putProcedureBefore(button, speedButtonProc); }

}  // namespace kalkulator::win
