#include "windows/error_report.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "report_text.h"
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

// The whole report on the clipboard, laid out as the box lays out the copy
// of what it shows: caption, text and buttons between rules.
void copyReport(HWND box, const std::wstring& caption, const std::wstring& text) {
    wchar_t ok[64] = L"OK";
    GetDlgItemTextW(box, IDOK, ok, 64);
    const std::wstring rule = L"---------------------------\r\n";
    const std::wstring copied =
        rule + caption + L"\r\n" + rule + text + L"\r\n" + rule + ok + L"   \r\n" + rule;
    if (!OpenClipboard(box)) return;
    EmptyClipboard();
    const std::size_t bytes = (copied.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* p = GlobalLock(memory)) {
            std::memcpy(p, copied.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

// The report of the box that is open on this thread, for its Ctrl+C.
struct OpenReport {
    std::wstring caption, text;
};
thread_local const OpenReport* openReport = nullptr;

// Sees the box's messages before its dialog loop does: its own Ctrl+C (and
// Ctrl+Insert) would copy the shortened text it shows; this copies the whole.
LRESULT CALLBACK boxMessages(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    if (code == MSGF_DIALOGBOX && openReport && m->message == WM_KEYDOWN &&
        (m->wParam == 'C' || m->wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0 &&
        GetKeyState(VK_MENU) >= 0) {
        copyReport(GetAncestor(m->hwnd, GA_ROOT), openReport->caption, openReport->text);
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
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

    // A long report is shown cut to fit the screen; Ctrl+C copies it whole.
    const std::u16string report = shell::reportText(message);
    const OpenReport open{wide(title), wide(report)};
    const std::wstring shown = wide(shell::shownReportInLines(report));
    const OpenReport* outer = std::exchange(openReport, &open);
    HHOOK hook = SetWindowsHookExW(WH_MSGFILTER, boxMessages, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, shown.c_str(), open.caption.c_str(), MB_OK | MB_ICONERROR);
    if (hook) UnhookWindowsHookEx(hook);
    openReport = outer;

    for (HWND window : disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active && IsWindow(active)) SetActiveWindow(active);
    if (focus && IsWindow(focus)) SetFocus(focus);
}

}  // namespace kalkulator::win
