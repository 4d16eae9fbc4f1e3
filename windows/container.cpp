/*
 * Runs the panels and group boxes through two window procedures, both of which first offer a
 * message to passToWindow() and stop there if it was forwarded. What remains is mostly painting,
 * done whole in one pass without a separate erase. For that, containerBrush() asks the top-level
 * window for a brush, and the same request lets that window set the text colours in the device
 * context.
 */
#include "container.h"

#include <string>

#include "control_procedure.h"

namespace kalkulator::win {
namespace {

LRESULT paintPanel(HWND panel) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(panel, &ps);
    RECT r;
    GetClientRect(panel, &r);
    // The fill has to come before the caption: asking for its brush is also what sets the text
    // colour that DrawTextW uses below.
    FillRect(dc, &r, containerBrush(panel, dc));
    DrawEdge(dc, &r, BDR_RAISEDOUTER, BF_RECT);
    const int length = GetWindowTextLengthW(panel);
    if (length > 0) {
        // One element more for the terminating null that GetWindowTextW writes: a caption of 5
        // characters takes 6 and is cut back to 5 afterwards.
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
            // Only the handle is kept, so the font stays its creator's to delete and must outlive
            // its use here.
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

// The group box as designed: filled wholly with its colour, an etched frame
// (a shadow line with a light one inside it) from half the caption's height
// down, and the caption on the box's colour, breaking the top edge.
void paintGroupBox(HWND box, HDC dc) {
    RECT r;
    GetClientRect(box, &r);
    FillRect(dc, &r, containerBrush(box, dc));  // also sets the caption's colours
    // Asked for by message, since a group box's GWLP_USERDATA holds its original procedure, not a
    // font as a panel's does.
    auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame = r;
    // With a text height of 13 the frame starts 6 pixels down.
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const int length = GetWindowTextLengthW(box);
    if (length > 0) {
        std::wstring caption(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(box, caption.data(), length + 1);
        caption.resize(static_cast<std::size_t>(length));
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), length, &extent);
        constexpr int kCaptionLeft = 8;
        // Text 40 wide gives a strip from 8 to 50 with the text starting at 9, a pixel clear on
        // either side; its opaque fill wipes out the frame line behind.
        RECT place{kCaptionLeft, 0, kCaptionLeft + extent.cx + 2, metrics.tmHeight};
        SetBkMode(dc, OPAQUE);
        ExtTextOutW(dc, place.left + 1, 0, ETO_OPAQUE | ETO_CLIPPED, &place, caption.c_str(),
                    UINT(length), nullptr);
        if (GetFocus() == box) DrawFocusRect(dc, &place);
    }
    SelectObject(dc, old);
}

LRESULT CALLBACK groupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (passToWindow(box, message, wParam, lParam, result)) return result;
    switch (message) {
        case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(box, &ps);
            paintGroupBox(box, dc);
            EndPaint(box, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: paintGroupBox(box, reinterpret_cast<HDC>(wParam)); return 0;
        // The button's own handling of these paints its own frame at once.
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_UPDATEUISTATE: {
            // The original procedure runs first, so that the new text or state is in place and the
            // repaint requested after it covers whatever it drew.
            const LRESULT r = callOwnProcedure(box, message, wParam, lParam);
            InvalidateRect(box, nullptr, FALSE);
            return r;
        }
        default: return callOwnProcedure(box, message, wParam, lParam);
    }
}

}  // namespace

bool passToWindow(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
            // Going straight to the root skips any containers in between, and sending rather than
            // posting brings back the answer the control waits for, such as a brush.
            result = SendMessageW(GetAncestor(container, GA_ROOT), message, wParam, lParam);
            return true;
        default: return false;
    }
}

HBRUSH containerBrush(HWND container, HDC dc) {
    // The container goes along as lParam, as a label would, so the window can tell which one asks.
    // Callers must not delete the brush returned.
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

// To be done once per box: a second call would store groupBoxProc as the original procedure, which
// would then call itself without end.
void makeContainerGroupBox(HWND groupBox) { putProcedureBefore(groupBox, groupBoxProc); }

}  // namespace kalkulator::win
