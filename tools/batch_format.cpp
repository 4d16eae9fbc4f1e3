/*
 * Converts fields to and from the escaped line format and renders input for error reports.
 * `unescapeField` reads back whatever `appendEscaped` writes. `quotedForReport` walks its text one
 * UTF-8 sequence at a time, deciding for each whether it appears raw, as a format escape or in
 * hexadecimal; a byte that starts no valid sequence is shown by itself.
 */
#include "batch_format.h"

#include <cstdint>
#include <cstdio>

namespace tools {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` and its
// code point, or 0 when it is not one (overlong forms and surrogates
// included).
std::size_t utf8Sequence(std::string_view s, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    // `s` must not be empty; the loop in `quotedForReport` calls this only while bytes remain.
    const std::uint8_t b = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (b < 0x80) {
        code = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, code = b & 0x1Fu, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, code = b & 0x0Fu, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, code = b & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 80 A6 goes from 0x2 to 0x80 to 0x2026.
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    // `minimum` catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Characters a report never shows raw: C0 and C1 controls and DEL act on a
// terminal; the bidirectional controls and invisible marks reorder or hide
// what is shown around them.
bool shownEscaped(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

void appendHex(std::string& out, const char* format, unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

}  // namespace

bool unescapeField(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // Steps onto the escaped character, so a doubled backslash is used up as a pair and an `n`
        // after it stays a plain letter.
        if (++i == in.size()) return false;
        switch (in[i]) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}

void appendEscaped(std::string& out, std::string_view text) {
    // Going by bytes cannot split a character: in UTF-8 the bytes of a multibyte sequence are all
    // 0x80 or above.
    for (const char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
}

std::string quotedForReport(std::string_view text) {
    std::string out = "'";
    std::size_t pos = 0;
    for (std::size_t shown = 0; pos < text.size() && shown < kReportedCharacters; ++shown) {
        char32_t code = 0;
        const std::size_t length = utf8Sequence(text.substr(pos), code);
        if (length == 0) {
            // Only one byte is passed over, so decoding resumes at the next: E2 80 followed by `a`
            // shows as \xE2\x80a.
            appendHex(out, "\\x%02X", static_cast<std::uint8_t>(text[pos]));
            ++pos;
            continue;
        }
        if (code == '\t' || code == '\n' || code == '\r' || code == '\\') {
            appendEscaped(out, text.substr(pos, 1));
        } else if (!shownEscaped(code)) {
            out.append(text, pos, length);
        } else if (code < 0x80) {
            appendHex(out, "\\x%02X", static_cast<unsigned>(code));
        } else {
            appendHex(out, "\\u%04X", static_cast<unsigned>(code));
        }
        pos += length;
    }
    // Bytes remain only if the limit stopped the loop; a text of exactly 40 characters gets the
    // plain closing quote.
    if (pos < text.size())
        out += "\u2026' (" + std::to_string(text.size()) + " bytes in all)";
    else
        out += '\'';
    return out;
}

}  // namespace tools
