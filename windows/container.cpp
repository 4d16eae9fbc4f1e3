#include "container.h"

#include <commctrl.h>

#include <string>

namespace kalkulator::win {
namespace {

LRESULT paintPanel(HWND panel) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(panel, &ps);
    RECT r;
    GetClientRect(panel, &r);
    FillRect(dc, &r, containerBrush(panel, dc));
    DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
    const int length = GetWindowTextLengthW(panel);
    if (length > 0) {
        std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(panel, caption.data(), length + 1);
        caption.resize(static_cast<std::size_t>(length));
        const auto font = reinterpret_cast<HFONT>(GetWindowLongPtrW(panel, GWLP_USERDATA));
        HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        InflateRect(&r, -1, -1);
        DrawTextW(dc, caption.c_str(), length, &r,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dc, old);
    }
    EndPaint(panel, &ps);
    return 0;
}

LRESULT CALLBACK panelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (passToWindow(panel, message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_SETFONT:
            SetWindowLongPtrW(panel, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
            if (LOWORD(lParam)) InvalidateRect(panel, nullptr, TRUE);
            return 0;
        case WM_GETFONT: return GetWindowLongPtrW(panel, GWLP_USERDATA);
        case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
        case WM_PAINT: return paintPanel(panel);
        case WM_SETTEXT: {
            const LRESULT r = DefWindowProcW(panel, message, wParam, lParam);
            InvalidateRect(panel, nullptr, TRUE);
            return r;
        }
        default: return DefWindowProcW(panel, message, wParam, lParam);
    }
}

LRESULT CALLBACK groupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR) {
    LRESULT result = 0;
    if (passToWindow(box, message, wParam, lParam, result)) return result;
    if (message == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(box, &r);
        const auto dc = reinterpret_cast<HDC>(wParam);
        FillRect(dc, &r, containerBrush(box, dc));
        return 1;
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

}  // namespace

bool passToWindow(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            result = SendMessageW(GetAncestor(container, GA_ROOT), message, wParam, lParam);
            return true;
        default: return false;
    }
}

HBRUSH containerBrush(HWND container, HDC dc) {
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetAncestor(container, GA_ROOT), WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(container)));
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

void registerPanelClass(HINSTANCE instance) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = panelProc;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    c.lpszClassName = kPanelClass;
    RegisterClassExW(&c);
}

void makeContainerGroupBox(HWND groupBox) { SetWindowSubclass(groupBox, groupBoxProc, 1, 0); }

}  // namespace kalkulator::win
