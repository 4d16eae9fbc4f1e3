#pragma once

// Turns fuzz bytes into operand texts. Random UTF-16 would almost never hold
// a number, so most bytes pick from an alphabet of what the grammars care
// about (digits, signs, separators, E/e, $, x, spaces) and of what merely
// looks like it (full-width and Arabic-Indic digits, U+2212, no-break space,
// marks, surrogates, NUL). A few bytes escape to any code unit, repeat the
// last one (long digit runs cost the fuzzer three bytes) or end the text.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace fuzz {

inline constexpr char16_t kAlphabetUnits[] =
    u"0123456789"
    u"0123456789"
    u"0019"
    u"+-+-.,.,EeEe  $xX0x"
    u"ABCDEFabcdef"
    u"\t\u00A0\u2212\uFF10\uFF19\u0660\u0669\u06F5\u0301\u200F\u200E"
    u"\xD800\xDFFF\uFF0E\uFF0C\u066B\u066C\u0415\u0395\uFF25\uFF04\u00D7\u0445"
    u"\u2024\u00B7\u3000\uFEFF\uFF0B\uFF0D\u2010\uFE63\u00BD\u00B2"
    u"\0";  // NUL, then the literal's own terminator
inline constexpr std::u16string_view kAlphabet(kAlphabetUnits, std::size(kAlphabetUnits) - 1);

// Three byte values have a meaning of their own.
inline constexpr std::uint8_t kRawUnit = 0xFC;    // next two bytes: any code unit
inline constexpr std::uint8_t kRepeat = 0xFD;     // next two bytes: repeat count
inline constexpr std::uint8_t kEndText = 0xFE;    // the text ends here
inline constexpr std::size_t kMaxRepeat = 20000;  // keeps a run fast under ASan

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    std::uint8_t next() { return p_ == end_ ? 0 : *p_++; }
    std::uint16_t next16() {
        const std::uint16_t low = next();
        return static_cast<std::uint16_t>(low | next() << 8);
    }

    // One text, up to kEndText or the end of the bytes.
    std::u16string text() {
        std::u16string out;
        while (!empty()) {
            const std::uint8_t b = next();
            if (b == kEndText) break;
            if (b == kRawUnit) {
                out += static_cast<char16_t>(next16());
            } else if (b == kRepeat) {
                const std::size_t count = next16() % kMaxRepeat;
                if (!out.empty()) out.append(count, out.back());
            } else {
                out += kAlphabet[b % kAlphabet.size()];
            }
        }
        return out;
    }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

// The decimal separator a fuzz byte selects: mostly the two of real locales,
// now and then the Arabic one, a character outside ASCII.
inline char16_t separatorFrom(std::uint8_t b) {
    switch (b % 5) {
        case 0:
        case 1: return u'.';
        case 2:
        case 3: return u',';
        default: return u'\u066B';
    }
}

}  // namespace fuzz
