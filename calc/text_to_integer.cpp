#include <cstdint>
#include <string>

#include "conversions.h"
#include "errors.h"

namespace calc {
namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

}  // namespace

std::int32_t readInteger(Text text, bool& ok) {
    ok = false;
    const char16_t* p = text.data();
    const char16_t* const end = p + text.size();
    // Leading spaces, then at most one sign.
    while (p != end && *p == u' ') ++p;
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
    if (p == end) return 0;

    // A hexadecimal body after $, x, X or 0x; a single zero before x is the prefix.
    const bool hex = *p == u'$' || *p == u'x' || *p == u'X' ||
                     (*p == u'0' && end - p >= 2 && (p[1] == u'x' || p[1] == u'X'));
    if (hex) {
        p += *p == u'0' ? 2 : 1;
        if (p == end) return 0;
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; p != end; ++p) {
            const int d = hexDigit(*p);
            if (d < 0) return 0;
            if (pattern == 0 && d == 0) continue;  // leading zeros are free
            if (++significant > 8) return 0;
            pattern = pattern << 4 | static_cast<std::uint32_t>(d);
        }
        // Two's complement; a minus sign negates modulo 2^32.
        if (negative) pattern = 0u - pattern;
        ok = true;
        return static_cast<std::int32_t>(pattern);
    }

    // Otherwise a decimal body; 010 is ten.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t value = 0;
    for (; p != end; ++p) {
        if (*p < u'0' || *p > u'9') return 0;
        value = value * 10 + static_cast<std::uint64_t>(*p - u'0');
        if (value > limit) return 0;
    }
    ok = true;
    return static_cast<std::int32_t>(negative ? 0 - value : value);
}

std::int32_t textToInteger(Text text) {
    bool ok;
    const std::int32_t value = readInteger(text, ok);
    if (!ok) [[unlikely]]
        throw EConvertError::quoting(text, u" is not a valid integer value");
    return value;
}

}  // namespace calc
