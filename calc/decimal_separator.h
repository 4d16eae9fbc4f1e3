#pragma once

namespace calc {

// The decimal separator of the user's locale for numbers (LC_ALL, else
// LC_NUMERIC, else LANG), read afresh on every call without touching the
// process's global C locale. A full stop when the locale cannot be opened or
// its separator is not exactly one character.
char16_t localeDecimalSeparator();

// The rule behind it, for a separator given as UTF-8 bytes.
char16_t decimalSeparatorFrom(const char* utf8);

}  // namespace calc
