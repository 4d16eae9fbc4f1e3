// The user's decimal separator on POSIX systems, from the locale for numbers.
#include <langinfo.h>
#include <locale.h>

#include "decimal_separator.h"

namespace calc {

char16_t localeDecimalSeparator() {
    // The empty name makes newlocale consult LC_ALL, LC_NUMERIC and LANG.
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return u'.';
    const char16_t separator = decimalSeparatorFrom(nl_langinfo_l(RADIXCHAR, locale));
    freelocale(locale);
    return separator;
}

}  // namespace calc
