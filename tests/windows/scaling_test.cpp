// Crisp at any scale: a change of the window's dpi places, sizes and fonts
// every control afresh from the design at 96 dpi.
#include "control_builder.h"
#include "designed_fonts.h"
#include "dpi_scale.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

// Gives a window's rectangle in its parent's client coordinates, the ones the design's left and
// top are written in. The null source tells MapWindowPoints that the input is in screen
// coordinates, and the 2 makes it convert both corners.
RECT placeInParent(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

using Scaling = WindowTest;

TEST_F(Scaling, ANewDpiRescalesEveryPlaceSizeAndFont) {
    // One window goes through all four scales in turn, so each step starts from a frame that is
    // already scaled. Sizes derived from the previous scale instead of the design would gather
    // rounding errors, and the return to 96 would show them.
    for (UINT dpi : {144u, 192u, 120u, 96u}) {
        SCOPED_TRACE(dpi);
        // At 144 dpi, one and a half times the design's 96, the frame is 1050 by 690 pixels: {10,
        // 20, 1060, 710}.
        RECT suggested{10, 20, 10 + scaled(700, dpi), 20 + scaled(460, dpi)};
        SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        EXPECT_EQ(form->dpi(), dpi);
        RECT frame;
        GetWindowRect(form->handle(), &frame);
        EXPECT_TRUE(EqualRect(&frame, &suggested)) << "the suggested frame is taken";
        for (const shell::Control& row : shell::controls()) {
            SCOPED_TRACE(row.name);
            const RECT r = placeInParent(control(row.name));
            EXPECT_EQ(r.left, scaled(row.left, dpi));
            EXPECT_EQ(r.top, scaled(row.top, dpi));
            // A label without kFixedSize takes its size from its caption, so only its place is
            // checked here; the next test covers its size.
            if (row.kind != shell::Kind::Label || (row.options & shell::kFixedSize)) {
                EXPECT_EQ(r.right - r.left, scaled(row.width, dpi));
                EXPECT_EQ(r.bottom - r.top, scaled(row.height, dpi));
            }
            LOGFONTW f{};
            GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control(row.name), WM_GETFONT, 0, 0)),
                       sizeof f, &f);
            // A row without a font of its own is expected to use the form's.
            const int pixels = row.font ? row.font->pixelSize : shell::kForm1.font->pixelSize;
            // A negative lfHeight asks GDI for a character height, a positive one for a cell
            // height, so the sign is part of the check.
            EXPECT_EQ(f.lfHeight, -scaled(pixels, dpi));
            const auto font =
                reinterpret_cast<HFONT>(SendMessageW(control(row.name), WM_GETFONT, 0, 0));
            EXPECT_NEAR(DesignedFonts::drawnHeight(font), scaled(pixels, dpi), 1) << "drawn so";
        }
    }
}

TEST_F(Scaling, LabelsThatFitTheirCaptionAreMeasuredAgainInTheNewFont) {
    RECT suggested{0, 0, 1400, 900};
    SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    for (const char* name : {"Label1", "Label5", "Label6"}) {
        SCOPED_TRACE(name);
        HWND label = control(name);
        // SendMessageW returns only after the form has handled the change, so this measures with
        // the font the label holds now. A size kept from the old font would differ.
        const SIZE extent =
            captionExtent(label, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
        const RECT r = placeInParent(label);
        EXPECT_EQ(r.right - r.left, extent.cx);
        EXPECT_EQ(r.bottom - r.top, extent.cy);
        RECT parent;
        GetClientRect(GetParent(label), &parent);
        EXPECT_LE(r.right, parent.right) << "still inside its parent";
    }
}

}  // namespace
}  // namespace kalkulator::win::testing
