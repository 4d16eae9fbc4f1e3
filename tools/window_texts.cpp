// window-texts: prints the child controls of a top-level window found by its
// exact caption, one line each: class, left, top, width, height (in the
// window's client coordinates) and the text WM_GETTEXT gives, in UTF-8. Lets
// scripts read a Windows program's fields from outside, under Wine too.
// Exit status 1 when no window has that caption.
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "utf16.h"

namespace {

std::string utf8(const wchar_t* text, std::size_t length) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return calc::toUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

BOOL CALLBACK printChild(HWND child, LPARAM parentValue) {
    const HWND parent = reinterpret_cast<HWND>(parentValue);
    wchar_t className[64];
    const int classLength = GetClassNameW(child, className, 64);
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    const LRESULT length = SendMessageW(child, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got =
        SendMessageW(child, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    std::printf("%s\t%ld\t%ld\t%ld\t%ld\t%s\n",
                utf8(className, static_cast<std::size_t>(classLength)).c_str(), rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top,
                utf8(text.data(), static_cast<std::size_t>(got)).c_str());
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: window-texts CAPTION\n", stderr);
        return 2;
    }
    // "\n" alone, as on every other system.
    _setmode(_fileno(stdout), _O_BINARY);
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (window == nullptr) return 1;
    EnumChildWindows(window, printChild, reinterpret_cast<LPARAM>(window));
    return 0;
}
