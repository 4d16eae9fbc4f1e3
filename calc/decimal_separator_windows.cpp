// The user's decimal separator on Windows, from the regional settings. Windows
// allows up to three characters there; the rule turns anything but one into a
// full stop.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <iterator>
#include <string_view>

#include "decimal_separator.h"

namespace calc {

char16_t decimalSeparatorOfLocale(const wchar_t* localeName) {
    // LOCALE_SDECIMAL holds at most three characters and the terminating null;
    // the extra room lets a longer answer show as longer instead of failing.
    wchar_t buffer[16] = {};
    const int written =
        GetLocaleInfoEx(localeName == nullptr ? LOCALE_NAME_USER_DEFAULT : localeName,
                        LOCALE_SDECIMAL, buffer, static_cast<int>(std::size(buffer)));
    if (written <= 1) return u'.';
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return decimalSeparatorFromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(buffer),
                                                         static_cast<std::size_t>(written - 1)));
}

char16_t localeDecimalSeparator() { return decimalSeparatorOfLocale(nullptr); }

}  // namespace calc
