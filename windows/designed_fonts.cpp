#include "designed_fonts.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "dpi_scale.h"

namespace kalkulator::win {

DesignedFonts::~DesignedFonts() { release(); }

void DesignedFonts::release() {
    for (auto& [row, font] : fonts_) DeleteObject(font);
    fonts_.clear();
}

LOGFONTW DesignedFonts::logicalFont(const shell::Font& font, UINT dpi) {
    LOGFONTW f{};
    // Negative: the character height without internal leading, as designed.
    f.lfHeight = -scaled(font.pixelSize, dpi);
    f.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    // Central European throughout: the window's own font was designed with
    // the system's character set, which is this one on a Polish system; on
    // any other a bitmap face of the system's set would lack ą, ę, ł, ś, ż.
    f.lfCharSet = EASTEUROPE_CHARSET;
    f.lfOutPrecision = OUT_DEFAULT_PRECIS;
    f.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    f.lfQuality = DEFAULT_QUALITY;
    f.lfPitchAndFamily = pitchAndFamily(std::u16string(font.family.begin(), font.family.end()));
    const std::size_t n = std::min(font.family.size(), std::size(f.lfFaceName) - 1);
    std::copy_n(font.family.begin(), n, f.lfFaceName);
    return f;
}

BYTE DesignedFonts::pitchAndFamily(std::u16string_view designed) {
    // Where neither the designed face nor its successor is installed (Wine
    // has no serif of either), the font mapper picks by these: a serif for
    // the serif, a fixed pitch for Courier.
    if (designed == u"MS Serif") return VARIABLE_PITCH | FF_ROMAN;
    if (designed == u"Courier") return FIXED_PITCH | FF_MODERN;
    if (designed == u"MS Sans Serif") return VARIABLE_PITCH | FF_SWISS;
    return DEFAULT_PITCH | FF_DONTCARE;
}

std::u16string_view DesignedFonts::outlineFace(std::u16string_view designed) {
    // The designed faces are bitmap fonts of a few sizes; their TrueType
    // successors draw the same letters at any height.
    constexpr std::pair<std::u16string_view, std::u16string_view> kOutline[] = {
        {u"MS Sans Serif", u"Microsoft Sans Serif"},
        {u"MS Serif", u"Times New Roman"},
        {u"Courier", u"Courier New"},
    };
    for (auto [bitmap, outline] : kOutline)
        if (bitmap == designed) return outline;
    return designed;
}

int DesignedFonts::drawnHeight(HFONT font, std::u16string* face) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    wchar_t name[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, name);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    if (face) face->assign(name, name + std::char_traits<wchar_t>::length(name));
    return metrics.tmHeight - metrics.tmInternalLeading;
}

HFONT DesignedFonts::create(const shell::Font& font, UINT dpi) {
    LOGFONTW f = logicalFont(font, dpi);
    HFONT designed = CreateFontIndirectW(&f);
    std::u16string face;
    const int height = drawnHeight(designed, &face);
    const std::u16string family(font.family.begin(), font.family.end());
    // A designed face that is missing, or that has no size near the scaled
    // height, gives way to its outline successor.
    if (face == family && std::abs(height + f.lfHeight) <= 1) return designed;
    const std::u16string_view outline = outlineFace(family);
    std::fill(std::begin(f.lfFaceName), std::end(f.lfFaceName), L'\0');
    std::copy(outline.begin(), outline.end(), f.lfFaceName);
    HFONT scalable = CreateFontIndirectW(&f);
    if (!scalable) return designed;
    DeleteObject(designed);
    return scalable;
}

void DesignedFonts::make(UINT dpi) {
    release();
    fonts_.emplace_back(nullptr, create(*shell::kForm1.font, dpi));
    for (const shell::Control& row : shell::controls()) {
        const bool made = std::any_of(fonts_.begin(), fonts_.end(),
                                      [&](const auto& entry) { return entry.first == row.font; });
        if (!row.font || made) continue;
        fonts_.emplace_back(row.font, create(*row.font, dpi));
    }
}

HFONT DesignedFonts::font(const shell::Font* own) const {
    for (const auto& [row, font] : fonts_)
        if (row == own) return font;
    return fonts_.empty() ? nullptr : fonts_.front().second;
}

}  // namespace kalkulator::win
