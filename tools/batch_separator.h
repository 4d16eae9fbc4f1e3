#pragma once

namespace tools {

// Why `c` cannot be calc-eval's decimal separator, or nullptr when it can.
// The separator stands in answers beside digits, the minus sign and the
// exponent letter, and in operands beside everything the two number grammars
// read (signs, hexadecimal digits, $ and x); the line format uses the tab and
// the backslash. Any of those, a space, an invisible or a control character
// would make an operand or an answer read two ways.
const char* separatorRefusal(char16_t c);

}  // namespace tools
