// The yardstick for Kalkulator.exe's start-up: the smallest Win32 program
// that shows one window of 52 plain controls (labels, push buttons, edit
// fields) with the system's GUI font, the same client size and the same
// common controls as the program.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Closing the window destroys it by default; without the quit message posted here the loop in
    // wWinMain would wait on with no window left.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour given in place of a brush must be its index plus one, so that index 0 is not
    // taken for a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Minimal";
    RegisterClassExW(&windowClass);

    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame = {0, 0, 688, 427};
    // Grows the wanted client area to the outer frame size. Left and top become negative, so the
    // width and height are taken as differences.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window =
        CreateWindowExW(0, L"Minimal", L"Minimal", style, 296, 306, frame.right - frame.left,
                        frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    // Four columns by thirteen rows: the last control, i = 51, sits at x = 518, y = 392 and ends
    // at 678 by 417, inside the 688 by 427 client area. The remainder of i by 3 picks the kind,
    // giving 18 labels, 17 buttons and 17 edit fields.
    for (int i = 0; i < 52; ++i) {
        const int x = 8 + (i % 4) * 170;
        const int y = 8 + (i / 4) * 32;
        const wchar_t* className = i % 3 == 0 ? L"STATIC" : i % 3 == 1 ? L"BUTTON" : L"EDIT";
        const std::wstring text = i % 3 == 0   ? L"Label " + std::to_wstring(i)
                                  : i % 3 == 1 ? L"Button " + std::to_wstring(i)
                                               : L"";
        const DWORD controlStyle = WS_CHILD | WS_VISIBLE |
                                   (i % 3 == 1   ? BS_PUSHBUTTON | WS_TABSTOP
                                    : i % 3 == 2 ? WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP
                                                 : 0);
        // For a child window the menu argument carries the control's identifier, here 100 to 151.
        HWND control = CreateWindowExW(
            0, className, text.c_str(), controlStyle, x, y, 160, 25, window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, font, FALSE);
    }
    ShowWindow(window, show);
    // Sends the paint message straight away instead of leaving it until the queue is empty.
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Handles Tab and the other dialog keys. A message it has processed must not be dispatched
        // a second time.
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
