#pragma once

#include <windows.h>

// A control of a system class with a window procedure of ours in front of
// its own. SetWindowSubclass would keep the chain in a window property,
// which Wine looks up through its server on every message a control gets;
// here the control's own procedure is kept in its GWLP_USERDATA, which the
// application owns for a system control and which is read in-process.
namespace kalkulator::win {

inline void putProcedureBefore(HWND control, WNDPROC procedure) {
    const LONG_PTR own =
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    SetWindowLongPtrW(control, GWLP_USERDATA, own);
}

// What the control's own procedure answers.
inline LRESULT callOwnProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_USERDATA));
    return own ? CallWindowProcW(own, control, message, wParam, lParam)
               : DefWindowProcW(control, message, wParam, lParam);
}

}  // namespace kalkulator::win
