#include "application_title.h"

#include <algorithm>

namespace shell {
namespace {

constexpr bool inRange(char16_t c, char16_t first, char16_t last) {
    return c >= first && c <= last;
}

constexpr char16_t plus(char16_t c, int offset) { return static_cast<char16_t>(c + offset); }

// The simple lower-case mapping of the scripts a file name here is likely to
// be written in; a character without one is returned unchanged.
char16_t lowerCase(char16_t c) {
    if (inRange(c, u'A', u'Z')) return plus(c, u'a' - u'A');
    if (c < 0xC0) return c;
    // Latin-1: À..Þ, except the multiplication sign ×.
    if (inRange(c, 0xC0, 0xDE)) return c == 0xD7 ? c : plus(c, 0x20);
    if (c == 0x130) return u'i';  // İ: capital I with dot above
    // Latin Extended-A pairs its letters capital then small, the pairs
    // starting on an even code in two stretches and on an odd one in two.
    if (inRange(c, 0x100, 0x137) || inRange(c, 0x14A, 0x177)) return static_cast<char16_t>(c | 1);
    if (inRange(c, 0x139, 0x148) || inRange(c, 0x179, 0x17E)) return (c & 1) ? plus(c, 1) : c;
    if (c == 0x178) return 0xFF;  // Ÿ
    // Greek: the capitals with tonos, then Α..Ω (0x3A2 is unassigned).
    if (c == 0x386) return 0x3AC;
    if (inRange(c, 0x388, 0x38A)) return plus(c, 0x25);
    if (c == 0x38C) return 0x3CC;
    if (inRange(c, 0x38E, 0x38F)) return plus(c, 0x3F);
    if (inRange(c, 0x391, 0x3AB) && c != 0x3A2) return plus(c, 0x20);
    // Cyrillic: Ѐ..Џ, then А..Я.
    if (inRange(c, 0x400, 0x40F)) return plus(c, 0x50);
    if (inRange(c, 0x410, 0x42F)) return plus(c, 0x20);
    return c;
}

}  // namespace

std::u16string applicationTitle(std::u16string_view executablePath) {
    const std::size_t separator = executablePath.find_last_of(u"/\\");
    std::u16string_view name =
        separator == executablePath.npos ? executablePath : executablePath.substr(separator + 1);
    name = name.substr(0, name.find(u'.'));
    std::u16string title(name);
    if (title.size() > 1)
        std::transform(title.begin() + 1, title.end(), title.begin() + 1, lowerCase);
    return title;
}

}  // namespace shell
