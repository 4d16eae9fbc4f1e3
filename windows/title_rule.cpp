/*
 * Turns a program path into a title: C:\Apps\KALK.V2.EXE gives Kalk.
 */
#include "title_rule.h"

#include <windows.h>

namespace kalkulator::win {

std::u16string applicationTitle(std::u16string_view executablePath) {
    // Without a separator, npos + 1 wraps to 0, keeping the whole path.
    std::u16string name(executablePath.substr(executablePath.find_last_of(u"\\/") + 1));
    name = name.substr(0, name.find(u'.'));
    if (name.size() > 1)
        CharLowerBuffW(reinterpret_cast<wchar_t*>(name.data() + 1), DWORD(name.size() - 1));
    return name;
}

}  // namespace kalkulator::win
