#include "control_builder.h"

#include <commctrl.h>

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>

#include "container.h"
#include "control_table.h"
#include "dpi_scale.h"
#include "field_guard.h"
#include "speed_button.h"
#include "wide_text.h"

namespace kalkulator::win {
namespace {

using shell::Kind;

struct WindowKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

WindowKind windowKind(const shell::Control& row) {
    const bool wrap = row.options & shell::kWordWrap;
    switch (row.kind) {
        case Kind::Label:
            return {L"STATIC", DWORD(SS_NOPREFIX | (wrap ? SS_LEFT : SS_LEFTNOWORDWRAP)), 0};
        // Never BS_DEFPUSHBUTTON: the window has no default button.
        case Kind::Button: return {L"BUTTON", DWORD(BS_PUSHBUTTON | (wrap ? BS_MULTILINE : 0)), 0};
        case Kind::SpeedButton: return {L"BUTTON", BS_PUSHBUTTON, 0};
        case Kind::Edit:
            return {L"EDIT",
                    DWORD(ES_LEFT | ES_AUTOHSCROLL |
                          (row.options & shell::kReadOnly ? ES_READONLY : 0)),
                    WS_EX_CLIENTEDGE};
        case Kind::Panel: return {kPanelClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
        case Kind::GroupBox: return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    }
    return {L"STATIC", 0, 0};
}

bool takesFocus(const shell::Control& row) {
    return row.tab >= 0 && (row.kind == Kind::Button || row.kind == Kind::Edit);
}

// The first focusable control among its siblings starts their group: the
// arrow keys move within a parent's children, never beyond.
bool startsGroup(const shell::Control& row) {
    for (const shell::Control& other : shell::controls()) {
        if (&other == &row) return row.tab >= 0;
        if (other.parent == row.parent && other.tab >= 0) return false;
    }
    return false;
}

std::size_t indexOf(std::string_view name) {
    const auto rows = shell::controls();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return i;
    return rows.size();
}

// The widest word of a caption in the font selected into `dc`.
int widestWord(HDC dc, std::wstring_view caption) {
    int widest = 0;
    for (std::size_t begin = 0; begin < caption.size();) {
        std::size_t end = caption.find(L' ', begin);
        if (end == std::wstring_view::npos) end = caption.size();
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.data() + begin, int(end - begin), &extent);
        widest = std::max(widest, int(extent.cx));
        begin = end + 1;
    }
    return widest;
}

// The size a label of no fixed size takes: its caption's extent in `font`,
// measured in `dc`, one line high.
SIZE textExtent(HDC dc, std::wstring_view caption, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.data(), int(caption.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    extent.cy = metrics.tmHeight;
    SelectObject(dc, old);
    return extent;
}

// The place and size of a control at `dpi`, its label measured in `dc`.
RECT designedPlace(const shell::Control& row, HDC dc, std::wstring_view caption, HFONT font,
                   UINT dpi) {
    SIZE size{scaled(row.width, dpi), scaled(row.height, dpi)};
    if (row.kind == Kind::Label && !(row.options & shell::kFixedSize))
        size = textExtent(dc, caption, font);
    const int left = scaled(row.left, dpi), top = scaled(row.top, dpi);
    return {left, top, left + size.cx, top + size.cy};
}

}  // namespace

const shell::Control* controlNamed(std::string_view name) {
    const std::size_t i = indexOf(name);
    return i < shell::controls().size() ? &shell::controls()[i] : nullptr;
}

std::vector<HWND> buildControls(HWND window, HINSTANCE instance, const DesignedFonts& fonts,
                                UINT dpi) {
    const auto rows = shell::controls();
    std::vector<HWND> controls;
    controls.reserve(rows.size());
    // Each control is made in its place with its font: moving or sizing it
    // afterwards would cost a round of window messages per control.
    HDC dc = GetDC(window);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const shell::Control& row = rows[i];
        const WindowKind kind = windowKind(row);
        HWND parent = window;
        if (!row.parent.empty()) {
            const std::size_t p = indexOf(row.parent);
            assert(p < i);
            parent = controls[p];
        }
        DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | kind.style;
        if (takesFocus(row)) style |= WS_TABSTOP;
        if (startsGroup(row)) style |= WS_GROUP;
        const std::wstring caption = wide(row.caption);
        const HFONT font = fonts.font(row.font);
        const RECT r = designedPlace(row, dc, caption, font, dpi);
        HWND control =
            CreateWindowExW(kind.exStyle, kind.windowClass, caption.c_str(), style, r.left, r.top,
                            r.right - r.left, r.bottom - r.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + int(i))),
                            instance, nullptr);
        if (!control) {
            ReleaseDC(window, dc);
            throw std::runtime_error("CreateWindowExW failed for a control");
        }
        // Operand texts have no length limit.
        if (row.kind == Kind::Edit) {
            SendMessageW(control, EM_SETLIMITTEXT, 0, 0);
            guardField(control, row.options & shell::kReadOnly);
        }
        if (row.kind == Kind::SpeedButton) makeSpeedButton(control);
        if (row.kind == Kind::GroupBox) makeContainerGroupBox(control);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        controls.push_back(control);
    }
    ReleaseDC(window, dc);
    // A label names the field right after it in the stacking order: that is
    // how Windows' accessibility finds a field's label. Labels take no focus,
    // so the focus order among the other controls stays the table's.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != Kind::Label || rows[i].accessible.buddy.empty()) continue;
        HWND field = controls[indexOf(rows[i].accessible.buddy)];
        HWND before = GetWindow(field, GW_HWNDPREV);
        if (before == controls[i]) continue;
        SetWindowPos(controls[i], before ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return controls;
}

SIZE captionExtent(HWND control, HFONT font) {
    HDC dc = GetDC(control);
    const SIZE extent = textExtent(dc, wide(windowText(control)), font);
    ReleaseDC(control, dc);
    return extent;
}

bool drawsOwnCaption(const shell::Control& row) {
    return row.kind == Kind::Button && (row.options & shell::kWordWrap);
}

// A wrapping caption breaks where the designed face breaks it, a word to a
// line, whatever face stands in: a narrower one would fit it on one line,
// so the caption gets no more room than its widest word. The button draws
// its face and frame; the caption and the focus are drawn here.
LRESULT drawWrappingCaption(const NMCUSTOMDRAW& draw) {
    if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
    HWND button = draw.hdr.hwndFrom;
    const std::wstring caption = wide(windowText(button));
    const UINT dpi = GetDpiForWindow(button);
    HDC dc = draw.hdc;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    const RECT face = draw.rc;
    const int room = widestWord(dc, caption) + scaled(2, dpi);
    RECT text{(face.left + face.right - room) / 2, 0, (face.left + face.right + room) / 2, 0};
    constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text, kFormat | DT_CALCRECT);
    const int height = text.bottom - text.top;
    text.left = (face.left + face.right - room) / 2;
    text.right = text.left + room;
    text.top = (face.top + face.bottom - height) / 2;
    text.bottom = text.top + height;
    if (draw.uItemState & CDIS_SELECTED) OffsetRect(&text, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(draw.uItemState & CDIS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(dc, caption.c_str(), int(caption.size()), &text, kFormat);
    if (draw.uItemState & CDIS_FOCUS) {
        RECT focus = face;
        InflateRect(&focus, -scaled(3, dpi), -scaled(3, dpi));
        DrawFocusRect(dc, &focus);
    }
    SelectObject(dc, old);
    return CDRF_SKIPDEFAULT;
}

void placeControls(const std::vector<HWND>& controls, const DesignedFonts& fonts, UINT dpi) {
    const auto rows = shell::controls();
    if (controls.empty()) return;
    HWND window = GetAncestor(controls.front(), GA_ROOT);
    HDC dc = GetDC(window);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const shell::Control& row = rows[i];
        HFONT font = fonts.font(row.font);
        SendMessageW(controls[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const RECT r = designedPlace(row, dc, wide(windowText(controls[i])), font, dpi);
        SetWindowPos(controls[i], nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ReleaseDC(window, dc);
}

}  // namespace kalkulator::win
