#pragma once

#include <windows.h>

#include <utility>
#include <vector>

#include "control_table.h"

namespace kalkulator::win {

// The window's font and the controls' own fonts, made at one dpi. The
// designed heights are character heights in pixels at 96 dpi.
class DesignedFonts {
public:
    DesignedFonts() = default;
    ~DesignedFonts();
    DesignedFonts(const DesignedFonts&) = delete;
    DesignedFonts& operator=(const DesignedFonts&) = delete;

    // Makes every font afresh for `dpi`; the previous ones are deleted.
    void make(UINT dpi);
    // A control's font: its own, or for nullptr the window's.
    HFONT font(const shell::Font* own) const;

    // What a font of the window's description asks Windows for.
    static LOGFONTW logicalFont(const shell::Font& font, bool ownFont, UINT dpi);

private:
    void release();
    std::vector<std::pair<const shell::Font*, HFONT>> fonts_;
};

}  // namespace kalkulator::win
