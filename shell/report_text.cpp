#include "report_text.h"

namespace shell {

std::u16string reportText(std::u16string_view message) {
    std::u16string text(message);
    if (!text.empty() && static_cast<unsigned>(text.back()) > u'.') text += u'.';
    return text;
}

}  // namespace shell
