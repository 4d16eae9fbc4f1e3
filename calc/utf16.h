#pragma once

#include <string>
#include <string_view>

namespace calc {

// UTF-16 to UTF-8. A lone surrogate, which has no UTF-8 form, is written as
// its three-byte generalised form (WTF-8) so that nothing of the text is lost.
std::string toUtf8(std::u16string_view text);

// UTF-8 (and the WTF-8 that toUtf8 writes) to UTF-16. Returns false on a
// malformed sequence.
bool fromUtf8(std::string_view bytes, std::u16string& out);

}  // namespace calc
