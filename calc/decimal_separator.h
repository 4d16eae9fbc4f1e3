#pragma once

#include <string_view>

namespace calc {

// The decimal separator of the user's settings for numbers, read afresh on
// every call without touching the process's global C locale: on POSIX systems
// the locale for numbers (LC_ALL, else LC_NUMERIC, else LANG), on Windows the
// user's regional settings. A full stop when they cannot be read or their
// separator is not exactly one character.
char16_t localeDecimalSeparator();

// The rule behind it, for a separator given as UTF-8 bytes.
char16_t decimalSeparatorFrom(const char* utf8);

// The same rule for a separator given as UTF-16, as Windows reports it.
char16_t decimalSeparatorFromUtf16(std::u16string_view text);

#ifdef _WIN32
// The separator of a named Windows locale ("pl-PL"); the user's own when the
// name is null.
char16_t decimalSeparatorOfLocale(const wchar_t* localeName);
#endif

}  // namespace calc
