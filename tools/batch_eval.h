#pragma once

#include <string>
#include <string_view>

namespace tools {

// One line of calc-eval's input, BUTTON<TAB>OP1<TAB>OP2<TAB>OP3 (missing
// trailing fields are empty; \t \n \r \\ are escapes, and a raw carriage
// return has no place in it), run as a command.
// Appends "text<TAB>RESULT" or "error<TAB>MESSAGE" (escaped the same way,
// the message as the error report shows it) to `output` and returns true;
// for a bad line returns false with the reason in `problem`, which quotes
// the offending text as reports do (see batch_format.h).
bool evaluateLine(std::string_view line, char16_t separator, std::string& output,
                  std::string& problem);

}  // namespace tools
