// What the window paints, read back pixel by pixel: the group boxes' etched
// frames on their own colour, and the wrapping caption of "Pole
// równoległoboku" in whichever face stands in for the designed one.
#include <algorithm>
#include <map>
#include <string>

#include "designed_fonts.h"
#include "dpi_scale.h"
#include "wide_text.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

constexpr COLORREF kDesktop = RGB(0x3A, 0x6E, 0xA5);

struct Pixels {
    int width = 0, height = 0;
    std::vector<COLORREF> colours;
    COLORREF at(int x, int y) const { return colours[std::size_t(y) * std::size_t(width) + x]; }
};

Pixels pixelsOf(HWND w) {
    Pixels p;
    RECT r;
    GetClientRect(w, &r);
    p.width = r.right;
    p.height = r.bottom;
    p.colours = clientPixels(w);
    return p;
}

HFONT fontOf(HWND w) { return reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)); }

TEXTMETRICW metricsOf(HWND w) {
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, fontOf(w));
    TEXTMETRICW m{};
    GetTextMetricsW(dc, &m);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return m;
}

int textWidth(HWND w, const std::wstring& text) {
    HDC dc = GetDC(w);
    HGDIOBJ old = SelectObject(dc, fontOf(w));
    SIZE s{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &s);
    SelectObject(dc, old);
    ReleaseDC(w, dc);
    return s.cx;
}

void setDpi(HWND window, UINT dpi) {
    RECT suggested{0, 0, scaled(700, dpi), scaled(460, dpi)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

using Painting = WindowTest;

struct Box {
    const char* name;
    COLORREF colour;
    int freeColumns;  // columns inside the frame left of the first child
};

TEST_F(Painting, GroupBoxesAreFilledWithTheirColourAndFramedByAnEtchedPair) {
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW), light = GetSysColor(COLOR_3DHILIGHT);
    const Box boxes[] = {
        {"GroupBox1", RGB(0, 0, 0xFF), 1 << 20},  // "Opcje", empty
        {"GroupBox2", RGB(0xD4, 0xD0, 0xC8), 6},  // "Podzielność", children from x = 8
    };
    for (UINT dpi : {96u, 144u}) {
        setDpi(form->handle(), dpi);
        for (const Box& box : boxes) {
            SCOPED_TRACE(std::string(box.name) + " at " + std::to_string(dpi) + " dpi");
            HWND w = control(box.name);
            const Pixels p = pixelsOf(w);
            ASSERT_GT(p.width, 20);
            const int top = metricsOf(w).tmHeight / 2;
            const int right = p.width - 1, bottom = p.height - 1;
            // Left, right and bottom edges: the shadow line with the light one
            // inside it on the left, outside it on the right and bottom.
            for (int y = top + 2; y < bottom - 2; ++y) {
                ASSERT_EQ(hex(p.at(0, y)), hex(shadow)) << "left edge, y " << y;
                ASSERT_EQ(hex(p.at(1, y)), hex(light)) << "left edge, y " << y;
                ASSERT_EQ(hex(p.at(right - 1, y)), hex(shadow)) << "right edge, y " << y;
                ASSERT_EQ(hex(p.at(right, y)), hex(light)) << "right edge, y " << y;
            }
            for (int x = 2; x < right - 2; ++x) {
                ASSERT_EQ(hex(p.at(x, bottom - 1)), hex(shadow)) << "bottom edge, x " << x;
                ASSERT_EQ(hex(p.at(x, bottom)), hex(light)) << "bottom edge, x " << x;
            }
            // The top edge runs left of the caption and after it.
            for (int x : {2, 5, right - 3}) {
                EXPECT_EQ(hex(p.at(x, top)), hex(shadow)) << "top edge, x " << x;
                EXPECT_EQ(hex(p.at(x, top + 1)), hex(light)) << "top edge, x " << x;
            }
            // Above the frame and inside it, the box's own colour from the
            // very edge: no ring of the window's colour shows.
            for (int y = 0; y < top; ++y) {
                EXPECT_EQ(hex(p.at(0, y)), hex(box.colour)) << "above the frame, y " << y;
                EXPECT_EQ(hex(p.at(right, y)), hex(box.colour)) << "above the frame, y " << y;
            }
            const int free = std::min(right - 2, 2 + box.freeColumns);
            int others = 0;
            const int belowCaption = metricsOf(w).tmHeight + 1;
            for (int y = top + 2; y < bottom - 1; ++y)
                for (int x = 2; x < free; ++x)
                    others += p.at(x, y) != box.colour && (y > belowCaption || x < 8);
            EXPECT_EQ(others, 0) << "pixels inside the frame not in the box's colour";
            EXPECT_EQ(std::count(p.colours.begin(), p.colours.end(), kDesktop), 0)
                << "the window's colour shows inside the box";
            // The caption interrupts the top edge, in the text colour on the box's.
            const std::wstring caption = wide(windowText(w));
            const int captionRight = 8 + textWidth(w, caption);
            int ink = 0;
            for (int x = 9; x < captionRight; ++x) {
                EXPECT_NE(p.at(x, top + 1), light) << "the caption's place, x " << x;
                for (int y = 0; y < metricsOf(w).tmHeight; ++y) ink += p.at(x, y) == RGB(0, 0, 0);
            }
            EXPECT_GT(ink, 2 * int(caption.size())) << "the caption is drawn";
        }
    }
}

// Where a button's caption is drawn: the box around every pixel of its
// face that is much darker than the face.
RECT inkBox(const Pixels& p) {
    std::map<COLORREF, int> count;
    for (COLORREF c : p.colours) ++count[c];
    const COLORREF face = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
    const auto dark = [face](COLORREF c) {
        return GetRValue(c) + GetGValue(c) + GetBValue(c) + 200 <
               GetRValue(face) + GetGValue(face) + GetBValue(face);
    };
    RECT ink{p.width, p.height, -1, -1};
    // Inside the frame and the focus rectangle.
    for (int y = 5; y < p.height - 5; ++y)
        for (int x = 5; x < p.width - 5; ++x)
            if (dark(p.at(x, y))) {
                ink.left = std::min<LONG>(ink.left, x),
                ink.right = std::max<LONG>(ink.right, x + 1);
                ink.top = std::min<LONG>(ink.top, y),
                ink.bottom = std::max<LONG>(ink.bottom, y + 1);
            }
    return ink;
}

TEST_F(Painting, TheWrappingCaptionTakesTwoLinesInTheDesignedSize) {
    for (UINT dpi : {96u, 144u}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        setDpi(form->handle(), dpi);
        HWND button = control("Button22");
        const int designed = scaled(8, dpi);
        std::u16string face;
        EXPECT_NEAR(DesignedFonts::drawnHeight(fontOf(button), &face), designed, dpi == 96 ? 0 : 1)
            << narrow(face);
        RECT r;
        GetClientRect(button, &r);
        const int oneLine = textWidth(button, L"Pole równoległoboku");
        const int widestWord = textWidth(button, L"równoległoboku");
        SCOPED_TRACE("one line " + std::to_string(oneLine) + " px of " + std::to_string(r.right) +
                     " in " + narrow(face));
        const RECT ink = inkBox(pixelsOf(button));
        ASSERT_GT(ink.right, ink.left) << "no caption drawn";
        const int lineHeight = metricsOf(button).tmHeight;
        // Two lines, "Pole" over "równoległoboku": taller than one line, and
        // no wider than the longer word, centred.
        EXPECT_GT(ink.bottom - ink.top, lineHeight) << "on one line";
        EXPECT_LE(ink.bottom - ink.top, 2 * lineHeight) << "on more than two lines";
        EXPECT_LE(ink.right - ink.left, widestWord + 1);
        EXPECT_LT(widestWord + 1, oneLine) << "the fixture cannot tell one line from two";
        EXPECT_LE(std::abs((ink.left + ink.right) - r.right), 3) << "centred across";
        EXPECT_LE(std::abs((ink.top + ink.bottom) - r.bottom), 4) << "centred down";
    }
}

TEST_F(Painting, TheWrappingButtonShowsItsFocusAroundTheSameCaption) {
    HWND button = control("Button22");
    const Pixels unfocused = pixelsOf(button);
    focus("Button22");
    const Pixels focused = pixelsOf(button);
    int changed = 0;
    for (int x = 0; x < focused.width; ++x) changed += focused.at(x, 3) != unfocused.at(x, 3);
    EXPECT_GT(changed, focused.width / 4) << "no focus rectangle drawn";
    const RECT before = inkBox(unfocused), after = inkBox(focused);
    EXPECT_TRUE(EqualRect(&before, &after)) << "the caption moved with the focus";
}

}  // namespace
}  // namespace kalkulator::win::testing
