/*
 * Brings the program from its entry point to a running message loop. The caller's callback makes
 * the window, and can use the class registration and settings here to do so; classes must be
 * registered before a window of them is created. An exception from that callback ends in an error
 * box and exit code 1. Otherwise the form is shown, together with its owner window if it has one,
 * and the loop's code is returned.
 */
#include "windows/start_up.h"

#include "application_title.h"
#include "application_window.h"
#include "decimal_separator.h"
#include "error_text.h"
#include "keyboard_rules.h"
#include "wide_text.h"

namespace kalkulator::win {
namespace {

// The code address start-up failed at, relative to where the program is
// loaded. C++ keeps no throw address, so this is the place that caught it.
[[gnu::noinline]] std::uintptr_t failureAddress() {
    // Kept out of line so that the return address lies in the caller, here the catch block of
    // runApplication.
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    const auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
    return here - base;
}

std::u16string fileNamePart(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

void showApplicationError(const std::exception_ptr& error, std::uintptr_t address) {
    const std::wstring text =
        wide(shell::applicationErrorText(shell::errorKind(error), fileNamePart(moduleFileName()),
                                         address, shell::errorMessage(error)));
    MessageBoxW(nullptr, text.c_str(), L"Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace

std::u16string moduleFileName(HMODULE module) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means the name was cut, so the buffer doubles (260,
        // 520, 1040) and the call repeats. A failed call returns 0, which gives an empty name.
        const DWORD n = GetModuleFileNameW(module, name.data(), DWORD(name.size()));
        if (n < name.size()) {
            name.resize(n);
            return utf16(name);
        }
        name.resize(name.size() * 2);
    }
}

Form1Settings applicationSettings() {
    Form1Settings settings;
    settings.title = shell::applicationTitle(moduleFileName());
    settings.decimalSeparator = calc::localeDecimalSeparator;
    return settings;
}

void registerApplicationClasses(HINSTANCE instance) {
    const auto icon = [&](int size) {
        return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, 0));
    };
    const HICON large = icon(GetSystemMetrics(SM_CXICON));
    const HICON small = icon(GetSystemMetrics(SM_CXSMICON));
    TForm1::registerClasses(instance, large, small);
    ApplicationWindow::registerClass(instance, large, small);
}

int initialShowState(int requested) {
    // Other requests, such as SW_HIDE or SW_SHOWMINIMIZED, become SW_SHOWNORMAL.
    return requested == SW_SHOWMAXIMIZED || requested == SW_SHOWMINNOACTIVE ? requested
                                                                            : SW_SHOWNORMAL;
}

int runApplication(int show, const std::function<std::unique_ptr<TForm1>()>& createWindow) {
    // Declared outside the try so that the form lives until the message loop has returned; errors
    // thrown after creation are not caught here.
    std::unique_ptr<TForm1> form;
    try {
        form = createWindow();
    } catch (...) {
        showApplicationError(std::current_exception(), failureAddress());
        return 1;
    }
    const int state = initialShowState(show);
    HWND owner = GetWindow(form->handle(), GW_OWNER);
    // Without an owner the form itself takes the minimized state, in the else branch.
    if (owner && state == SW_SHOWMINNOACTIVE) {
        // Started minimized: the program is, so its task-bar entry is, and
        // the main window comes back when that is restored.
        ShowWindow(form->handle(), SW_SHOWNOACTIVATE);
        ShowWindow(owner, SW_SHOWMINNOACTIVE);
    } else {
        ShowWindow(form->handle(), state);
        UpdateWindow(form->handle());
        if (owner) ShowWindow(owner, SW_SHOWNOACTIVATE);
    }
    form->annotate();
    return runMessageLoop(*form);
}

}  // namespace kalkulator::win
