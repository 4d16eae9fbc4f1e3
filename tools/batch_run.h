#pragma once

#include <cstdio>

namespace tools {

// calc-eval's run: reads lines from `in` one at a time (a line ends at a
// line feed, a carriage return before it included, or at the end of the
// input) and writes each good line's answer to `out` as it goes, so memory
// follows the longest line, not the input. A bad line, one too long for the
// memory left included, is reported on `err` as "line N: REASON" and the run
// goes on with the next line. A read or write failure is reported on `err`
// and ends the run. Returns 0 when every line was answered and all of it
// written, else 2.
int runBatch(std::FILE* in, std::FILE* out, std::FILE* err, char16_t separator);

}  // namespace tools
