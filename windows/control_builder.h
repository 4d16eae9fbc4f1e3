#pragma once

#include <windows.h>
// After windows.h, whose types it takes for granted.
#include <commctrl.h>

#include <vector>

#include "control_table.h"
#include "designed_fonts.h"

namespace kalkulator::win {

// Control identifiers start above IDOK and IDCANCEL, which the dialog
// keyboard rules send for Enter and Esc.
constexpr int kFirstControlId = 100;

// The row of the control of that name, or null.
const shell::Control* controlNamed(std::string_view name);

// Creates every control of the window's description as a child of `window`
// (or of its container), in row order, which is also the stacking and focus
// order among siblings, except that a label naming a field is stacked right
// before that field. Each is made placed, sized and with its font for `dpi`
// as placeControls would. The result is parallel to shell::controls().
std::vector<HWND> buildControls(HWND window, HINSTANCE instance, const DesignedFonts& fonts,
                                UINT dpi);

// Places and sizes every control and sets its font for `dpi`. A label
// that is not of fixed size takes the size of its caption in its font.
void placeControls(const std::vector<HWND>& controls, const DesignedFonts& fonts, UINT dpi);

// Whether a control's caption is drawn by the window (NM_CUSTOMDRAW) rather
// than by the control: a button whose caption wraps.
bool drawsOwnCaption(const shell::Control& row);
// The answer to a wrapping button's NM_CUSTOMDRAW: its caption broken a word
// to a line, whatever face stands in for the designed one.
LRESULT drawWrappingCaption(const NMCUSTOMDRAW& draw);

// The size a label of no fixed size takes: its caption's extent.
SIZE captionExtent(HWND control, HFONT font);

}  // namespace kalkulator::win
