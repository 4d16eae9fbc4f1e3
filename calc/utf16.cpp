/*
 * Converts text between UTF-16 and UTF-8, one code point at a time, keeping nothing between calls.
 * Both directions first gather a code point from the input, then write it in the other encoding's
 * shortest form. Only decoding can fail, as any UTF-16 unit has some output.
 */
#include "utf16.h"

#include <cstdint>

namespace calc {

std::string toUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool fromUtf8(std::string_view bytes, std::u16string& out) {
    // After a failure out holds the text decoded before the bad sequence.
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<std::uint8_t>(bytes[i]);
        int extra;
        char32_t c;
        if (b0 < 0x80) {
            extra = 0, c = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07;
        } else {
            return false;
        }
        // i + extra is the sequence's last byte, so one cut short is refused before the loop reads
        // it.
        if (i + extra >= bytes.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<std::uint8_t>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            c = (c << 6) | (b & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms: C0 80 decodes to 0, below the two-byte minimum 0x80. Surrogate
        // values pass, which lets WTF-8 through.
        if (c < kMin[extra] || c > 0x10FFFF) return false;
        i += extra + 1;
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // 0x1F600 leaves 0xF600, whose upper bits 0x3D give D83D and low ten 0x200 give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return true;
}

}  // namespace calc
