// window-texts: prints the child controls of a top-level window found by its
// exact caption (and window class, when given), one line each: class, left, top, width, height (in
// the window's client coordinates) and the text WM_GETTEXT gives, in UTF-8. Lets scripts read a
// Windows program's fields from outside, under Wine too. Exit status 1 when no window has that
// caption. "window-texts --top-level PROGRAM.exe" prints instead the visible top-level windows of
// the processes started from a program of that file name, one line each: caption, class, style and
// extended style in hexadecimal, the owner's caption ("-" for none), and "taskbar" or "-" by the
// rule that puts a window in the task bar (shown, and unowned and no tool window, or marked as an
// application window). Exit status 1 when there is none.
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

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

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

std::wstring fileName(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

struct TopLevelSearch {
    std::wstring program;
    int found = 0;
};

BOOL CALLBACK printTopLevel(HWND window, LPARAM value) {
    auto* search = reinterpret_cast<TopLevelSearch*>(value);
    if (!IsWindowVisible(window)) return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return TRUE;
    wchar_t path[MAX_PATH * 2];
    DWORD size = DWORD(std::size(path));
    const bool named = QueryFullProcessImageNameW(handle, 0, path, &size);
    CloseHandle(handle);
    if (!named || CompareStringOrdinal(fileName(std::wstring_view(path, size)).c_str(), -1,
                                       search->program.c_str(), -1, TRUE) != CSTR_EQUAL)
        return TRUE;
    wchar_t className[64];
    const int classLength = GetClassNameW(window, className, 64);
    const LONG style = GetWindowLongW(window, GWL_STYLE), ex = GetWindowLongW(window, GWL_EXSTYLE);
    const HWND owner = GetWindow(window, GW_OWNER);
    const bool taskBar = (ex & WS_EX_APPWINDOW) || (!owner && !(ex & WS_EX_TOOLWINDOW));
    const std::wstring caption = textOf(window), ownerCaption = owner ? textOf(owner) : L"-";
    std::printf("%s\t%s\t%08lX\t%08lX\t%s\t%s\n", utf8(caption.data(), caption.size()).c_str(),
                utf8(className, static_cast<std::size_t>(classLength)).c_str(),
                static_cast<unsigned long>(style), static_cast<unsigned long>(ex),
                utf8(ownerCaption.data(), ownerCaption.size()).c_str(), taskBar ? "taskbar" : "-");
    ++search->found;
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool topLevel = argc == 3 && std::wstring_view(argv[1]) == L"--top-level";
    if ((argc != 2 && argc != 3) || (argc == 3 && argv[1][0] == L'-' && !topLevel)) {
        std::fputs("usage: window-texts CAPTION [CLASS] | window-texts --top-level PROGRAM.exe\n",
                   stderr);
        return 2;
    }
    // "\n" alone, as on every other system.
    _setmode(_fileno(stdout), _O_BINARY);
    if (topLevel) {
        TopLevelSearch search{argv[2]};
        EnumWindows(printTopLevel, reinterpret_cast<LPARAM>(&search));
        return search.found > 0 ? 0 : 1;
    }
    const HWND window = FindWindowW(argc == 3 ? argv[2] : nullptr, argv[1]);
    if (window == nullptr) return 1;
    EnumChildWindows(window, printChild, reinterpret_cast<LPARAM>(window));
    return 0;
}
