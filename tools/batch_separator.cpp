/*
 * Tests one UTF-16 unit against successive groups of unusable characters and returns the first
 * matching reason as a phrase that the caller puts into its message; a comma or a full stop
 * matches none and gives nullptr.
 */
#include "batch_separator.h"

namespace tools {

const char* separatorRefusal(char16_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return "a control character";
    if (c == u' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
        (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF)
        return "a space or an invisible character";
    if (c >= 0xD800 && c <= 0xDFFF) return "half of a surrogate pair";
    if (c >= u'0' && c <= u'9') return "a digit";
    if (c == u'+' || c == u'-') return "a sign";
    // Tested before the hexadecimal letters, whose ranges also hold E and e, so these two get the
    // more specific reason.
    if (c == u'E' || c == u'e') return "the exponent letter";
    if (c == u'$' || c == u'x' || c == u'X' || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))
        return "part of a hexadecimal integer";
    if (c == u'\\') return "the escape character of the line format";
    return nullptr;
}

}  // namespace tools
