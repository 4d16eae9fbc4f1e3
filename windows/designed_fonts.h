#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control_table.h"

namespace kalkulator::win {

// The window's font and the controls' own fonts, made at one dpi. The
// designed heights are character heights in pixels at 96 dpi; a font is
// drawn at its height scaled to the dpi, in its designed face where that
// has the size, else in the face's TrueType successor.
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
    static LOGFONTW logicalFont(const shell::Font& font, UINT dpi);
    // The TrueType face that stands in for a designed bitmap face.
    static std::u16string_view outlineFace(std::u16string_view designed);
    // The pitch and family class a designed face asks for, so that a stand-in
    // is of its kind.
    static BYTE pitchAndFamily(std::u16string_view designed);
    // The character height a font is drawn with, and its face.
    static int drawnHeight(HFONT font, std::u16string* face = nullptr);

private:
    // The designed face where it has the scaled height, else its outline one.
    static HFONT create(const shell::Font& font, UINT dpi);
    void release();
    std::vector<std::pair<const shell::Font*, HFONT>> fonts_;
};

}  // namespace kalkulator::win
