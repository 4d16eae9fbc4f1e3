#include "designed_fonts.h"

#include <algorithm>

#include "dpi_scale.h"

namespace kalkulator::win {

DesignedFonts::~DesignedFonts() { release(); }

void DesignedFonts::release() {
    for (auto& [row, font] : fonts_) DeleteObject(font);
    fonts_.clear();
}

LOGFONTW DesignedFonts::logicalFont(const shell::Font& font, bool ownFont, UINT dpi) {
    LOGFONTW f{};
    // Negative: the character height without internal leading, as designed.
    f.lfHeight = -scaled(font.pixelSize, dpi);
    f.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    // The window's font takes the system's character set; the controls
    // with a font of their own were designed with the Central European one.
    f.lfCharSet = ownFont ? EASTEUROPE_CHARSET : DEFAULT_CHARSET;
    f.lfOutPrecision = OUT_DEFAULT_PRECIS;
    f.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    f.lfQuality = DEFAULT_QUALITY;
    f.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::size_t n = std::min(font.family.size(), std::size(f.lfFaceName) - 1);
    std::copy_n(font.family.begin(), n, f.lfFaceName);
    return f;
}

void DesignedFonts::make(UINT dpi) {
    release();
    const LOGFONTW window = logicalFont(*shell::kForm1.font, false, dpi);
    fonts_.emplace_back(nullptr, CreateFontIndirectW(&window));
    for (const shell::Control& row : shell::controls()) {
        const bool made = std::any_of(fonts_.begin(), fonts_.end(),
                                      [&](const auto& entry) { return entry.first == row.font; });
        if (!row.font || made) continue;
        const LOGFONTW own = logicalFont(*row.font, true, dpi);
        fonts_.emplace_back(row.font, CreateFontIndirectW(&own));
    }
}

HFONT DesignedFonts::font(const shell::Font* own) const {
    for (const auto& [row, font] : fonts_)
        if (row == own) return font;
    return fonts_.empty() ? nullptr : fonts_.front().second;
}

}  // namespace kalkulator::win
