#include "decimal_separator.h"

#include <string>

#include "utf16.h"

namespace calc {

char16_t decimalSeparatorFromUtf16(std::u16string_view text) {
    // A lone surrogate is half of a character, not a character.
    if (text.size() != 1 || (text[0] >= 0xD800 && text[0] < 0xE000)) return u'.';
    return text[0];
}

char16_t decimalSeparatorFrom(const char* utf8) {
    std::u16string text;
    if (utf8 == nullptr || !fromUtf8(utf8, text)) return u'.';
    return decimalSeparatorFromUtf16(text);
}

}  // namespace calc
