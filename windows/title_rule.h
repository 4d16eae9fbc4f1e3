#pragma once

#include <string>
#include <string_view>

namespace kalkulator::win {

// The application title from the program's full file name: the part after
// the last path separator, cut at its first "." (a name starting with one
// gives an empty title), every character after the first in lower case.
std::u16string applicationTitle(std::u16string_view executablePath);

}  // namespace kalkulator::win
