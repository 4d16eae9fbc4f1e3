#include "error_report.h"

#include <algorithm>
#include <vector>

#include "errors.h"
#include "report_text.h"
#include "utf16.h"
#include "wide_text.h"

namespace kalkulator::win {
namespace {

BOOL CALLBACK collectEnabled(HWND window, LPARAM found) {
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

// The application's top-level windows that take input now.
std::vector<HWND> enabledTopLevelWindows() {
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), collectEnabled, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

void showErrorReport(HWND owner, std::u16string_view title, std::u16string_view message) {
    if (HWND captured = GetCapture()) {
        SendMessageW(captured, WM_CANCELMODE, 0, 0);
        ReleaseCapture();
    }
    HWND active = GetActiveWindow();
    HWND focus = GetFocus();
    // The box disables its owner itself and enables it again before it
    // closes, so that the activation comes back to it; the others are ours.
    std::vector<HWND> disabled = enabledTopLevelWindows();
    std::erase(disabled, owner);
    for (HWND window : disabled) EnableWindow(window, FALSE);

    const std::wstring text = wide(shell::reportText(message));
    const std::wstring caption = wide(title);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);

    for (HWND window : disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active && IsWindow(active)) SetActiveWindow(active);
    if (focus && IsWindow(focus)) SetFocus(focus);
}

std::u16string errorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const calc::Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        std::u16string message;
        if (calc::fromUtf8(e.what(), message)) return message;
        return u"";
    } catch (...) {
        return u"";
    }
}

}  // namespace kalkulator::win
