#pragma once

#include <string>
#include <string_view>

namespace shell {

// The application title (the caption of error boxes and the task-bar text)
// from the executable's full file name, as the platform reports it: the part
// after the last "/" or "\", cut at its first "." (a name starting with one
// gives an empty title), every character after the first in lower case.
// Lower case covers Latin (ASCII, Latin-1, Latin Extended-A, where every
// Polish letter is), Greek and Cyrillic; other characters stay as they are.
std::u16string applicationTitle(std::u16string_view executablePath);

}  // namespace shell
