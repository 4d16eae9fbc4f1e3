#pragma once

#include <windows.h>

#include <string_view>

namespace kalkulator::win {

// The application's own top-level window. It carries the application's
// title and stands for the program in the task bar and in the window
// switcher; it owns the main window, so that window, captioned "Form1", has
// no task-bar entry of its own. It has no size and shows nothing itself:
// activating it activates the main window (or the box that window has
// open), minimizing either minimizes the program, restoring brings the
// main window back, and closing it closes the main window.
class ApplicationWindow {
public:
    static constexpr wchar_t kClassName[] = L"KalkulatorApplication";
    // Registers the window class (once per process); icons may be null.
    static void registerClass(HINSTANCE instance, HICON icon, HICON smallIcon);

    ApplicationWindow(HINSTANCE instance, std::u16string_view title);
    ~ApplicationWindow();
    ApplicationWindow(const ApplicationWindow&) = delete;
    ApplicationWindow& operator=(const ApplicationWindow&) = delete;

    HWND handle() const { return window_; }
    // The window it stands for; set once that window exists.
    void setMainWindow(HWND main) { main_ = main; }

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void activateMain() const;

    HWND window_ = nullptr;
    HWND main_ = nullptr;
};

}  // namespace kalkulator::win
