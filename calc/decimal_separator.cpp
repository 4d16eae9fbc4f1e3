#include "decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

#include "utf16.h"

namespace calc {

char16_t decimalSeparatorFrom(const char* utf8) {
    std::u16string text;
    if (utf8 == nullptr || !fromUtf8(utf8, text) || text.size() != 1 ||
        (text[0] >= 0xD800 && text[0] < 0xE000))
        return u'.';
    return text[0];
}

char16_t localeDecimalSeparator() {
    // The empty name makes newlocale consult LC_ALL, LC_NUMERIC and LANG.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return u'.';
    const char16_t separator = decimalSeparatorFrom(nl_langinfo_l(RADIXCHAR, locale));
    freelocale(locale);
    return separator;
}

}  // namespace calc
