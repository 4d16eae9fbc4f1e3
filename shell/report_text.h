#pragma once

#include <string>
#include <string_view>

namespace shell {

// The text the default error report shows for a message: a full stop is
// added when the last code unit is above that of "." (46), compared as
// unsigned, so letters with diacritics count as above.
std::u16string reportText(std::u16string_view message);

}  // namespace shell
