// first-paint: starts a Windows program and prints the milliseconds from
// just before CreateProcess to its first painted window: a visible top-level
// window of the process that holds controls and whose update region, and
// that of every control in it, is empty (painted and nothing pending).
// Then ends the program.
// Usage: first-paint PROGRAM   (exit status 1 when no window was painted
// within 30 s)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findWindow(HWND window, LPARAM value) {
    auto* search = reinterpret_cast<Search*>(value);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // The window with controls: a program's task-bar window may own it.
    if (owner != search->process || !IsWindowVisible(window) ||
        GetWindow(window, GW_CHILD) == nullptr)
        return TRUE;
    search->window = window;
    return FALSE;
}

BOOL CALLBACK findUnpainted(HWND control, LPARAM value) {
    if (IsWindowVisible(control) && GetUpdateRect(control, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(value) = true;
        return FALSE;
    }
    return TRUE;
}

bool painted(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    bool unpainted = false;
    EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return !unpainted;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: first-paint PROGRAM\n", stderr);
        return 2;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    int status = 1;
    for (;;) {
        Search search = {process.dwProcessId, nullptr};
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        QueryPerformanceCounter(&now);
        const double ms = static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
                          static_cast<double>(frequency.QuadPart);
        if (search.window != nullptr && painted(search.window)) {
            std::printf("%.2f\n", ms);
            status = 0;
            break;
        }
        if (ms > 30000 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
        Sleep(0);
    }
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}
