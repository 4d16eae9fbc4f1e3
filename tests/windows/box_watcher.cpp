/*
 * Finds, reads and answers a message box from a second thread, since the thread that opened it
 * stays in the box's own loop until it closes. The constructor starts watch() at once; it searches
 * the given thread's windows, fills box_, runs the callback, copies the text if asked, and posts
 * OK. finished_ is set last and box_ has no lock, so readers wait for finished() first.
 */
#include "box_watcher.h"

#include <chrono>

#include "wide_text.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

// #32770 is the window class of Windows dialogs, message boxes included. Returning FALSE ends the
// enumeration at the first visible one; the caller's handle stays null if there is none.
BOOL CALLBACK findBox(HWND window, LPARAM found) {
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    if (std::wstring_view(cls) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

struct Children {
    std::vector<HWND> windows;
};

BOOL CALLBACK collect(HWND window, LPARAM into) {
    reinterpret_cast<Children*>(into)->windows.push_back(window);
    return TRUE;
}

std::u16string clipboardText() {
    std::u16string text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const char16_t*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void clearClipboard() {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    CloseClipboard();
}

// Ctrl+C typed for real, into the box in the foreground.
void typeCopy(HWND box) {
    SetForegroundWindow(box);
    INPUT keys[4] = {};
    const WORD vk[4] = {VK_CONTROL, 'C', 'C', VK_CONTROL};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = vk[i];
        // The first two entries press Ctrl and C, the last two release C and then Ctrl, so no key
        // stays down.
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
}

std::wstring classOf(HWND window) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    return cls;
}

}  // namespace

// worker_ is the last member declared, so the others are initialised before its thread starts to
// use them.
BoxWatcher::BoxWatcher(DWORD windowThread, std::vector<HWND> watched,
                       std::function<void()> whileOpen, Action action)
    : thread_(windowThread),
      watched_(std::move(watched)),
      whileOpen_(std::move(whileOpen)),
      action_(action),
      worker_([this] { watch(); }) {}

BoxWatcher::~BoxWatcher() {
    // stop_ ends just the search for a box; once one is found, the join waits for the rest of
    // watch().
    stop_ = true;
    worker_.join();
}

void BoxWatcher::watch() {
    // One deadline covers the search, the wait for the copy and the wait for the box to close.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    HWND box = nullptr;
    // Polls for the box, which the window thread opens inside a click.
    while (!box && !stop_ && std::chrono::steady_clock::now() < deadline) {
        EnumThreadWindows(thread_, findBox, reinterpret_cast<LPARAM>(&box));
        if (!box) Sleep(5);
    }
    if (box) {
        // Its controls are made before it shows; read them now.
        box_.caption = windowText(box);
        box_.owner = GetWindow(box, GW_OWNER);
        Children children;
        EnumChildWindows(box, collect, reinterpret_cast<LPARAM>(&children));
        // The system icon is shared, so comparing handles is enough to recognise it.
        const HICON stop = LoadIconW(nullptr, IDI_HAND);
        for (HWND child : children.windows) {
            const std::wstring cls = classOf(child);
            if (_wcsicmp(cls.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
                box_.buttons.push_back(windowText(child));
            } else if (_wcsicmp(cls.c_str(), L"Static") == 0) {
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                    box_.stopIcon = box_.stopIcon || reinterpret_cast<HICON>(SendMessageW(
                                                         child, STM_GETICON, 0, 0)) == stop;
                } else if (GetWindowTextLengthW(child) > 0) {
                    box_.text = windowText(child);
                }
            }
        }
        // Read before the callback, which may itself change the windows.
        for (HWND w : watched_) box_.enabledWhileOpen.push_back(IsWindowEnabled(w));
        if (whileOpen_) whileOpen_();
        GetWindowRect(box, &box_.frame);
        if (HWND ok = GetDlgItem(box, IDOK)) GetWindowRect(ok, &box_.okButton);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor))
            box_.screen = monitor.rcWork;
        if (action_ == kCopy) {
            // Emptied first, so that text left from earlier is not taken for the copy.
            clearClipboard();
            typeCopy(box);
            while (box_.copied.empty() && std::chrono::steady_clock::now() < deadline) {
                Sleep(5);
                box_.copied = clipboardText();
            }
        }
        seen_ = true;
        // Posted, not sent, so this thread does not wait inside the box's handling of the click.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        while (IsWindow(box) && std::chrono::steady_clock::now() < deadline) Sleep(5);
    }
    finished_ = true;
}

}  // namespace kalkulator::win::testing
