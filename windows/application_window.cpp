#include "application_window.h"

#include <stdexcept>
#include <string>

#include "wide_text.h"

namespace kalkulator::win {

void ApplicationWindow::registerClass(HINSTANCE instance, HICON icon, HICON smallIcon) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = windowProc;
    c.hInstance = instance;
    c.hIcon = icon;
    c.hIconSm = smallIcon;
    c.lpszClassName = kClassName;
    RegisterClassExW(&c);
}

ApplicationWindow::ApplicationWindow(HINSTANCE instance, std::u16string_view title) {
    // A caption and a system menu give the task-bar entry its title, icon and
    // menu; no size keeps the window itself out of sight. It sits in the
    // middle of the primary screen, where boxes centred on it appear.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
    window_ = CreateWindowExW(0, kClassName, wide(title).c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                              nullptr, nullptr, instance, this);
    if (!window_) throw std::runtime_error("CreateWindowExW failed for the application window");
}

ApplicationWindow::~ApplicationWindow() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

void ApplicationWindow::activateMain() const {
    if (!main_ || !IsWindowVisible(main_)) return;
    // While the main window has a box open, the box is what comes forward.
    HWND target = GetLastActivePopup(main_);
    if (!target || !IsWindowVisible(target) || !IsWindowEnabled(target)) target = main_;
    if (IsWindowEnabled(target)) SetActiveWindow(target);
}

LRESULT ApplicationWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) activateMain();
            return 0;
        case WM_SETFOCUS: activateMain(); return 0;
        case WM_SIZE:
            // The main window goes with the program's minimized state.
            if (main_ && wParam == SIZE_MINIMIZED) {
                ShowWindow(main_, SW_HIDE);
            } else if (main_ && wParam == SIZE_RESTORED && !IsWindowVisible(main_)) {
                ShowWindow(main_, SW_SHOW);
                activateMain();
            }
            return 0;
        case WM_CLOSE:
            if (main_) PostMessageW(main_, WM_CLOSE, 0, 0);
            return 0;
        default: return DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT CALLBACK ApplicationWindow::windowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<ApplicationWindow*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ApplicationWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // No C++ exception may cross a window procedure; nothing here throws.
    return self->handleMessage(message, wParam, lParam);
}

}  // namespace kalkulator::win
