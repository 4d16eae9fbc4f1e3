#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "form1.h"

namespace kalkulator::win {

// The full file name of a module of this process (null: the program).
std::u16string moduleFileName(HMODULE module = nullptr);

// What Form1 is made with at start-up: the title from the program's file
// name, the user's decimal separator, the system's high-contrast setting.
Form1Settings applicationSettings();

// Loads "MAINICON" (large and small, for the window's dpi-independent
// system sizes) and registers the window classes with it: Form1's and the
// application window's.
void registerApplicationClasses(HINSTANCE instance);

// How the main window first shows for the way the program was started:
// maximized or minimized without activation when asked, else normally.
int initialShowState(int requested);

// Creates the main window and shows it as `show` asks (maximized,
// minimized without activation, else normally at its designed place; with
// the application window that owns it, that window's task-bar entry shows
// first and takes the minimized state), then
// runs the message loop until the window is closed: 0. An error while the
// window is made is shown in the task-modal "Application Error" box: 1.
int runApplication(int show, const std::function<std::unique_ptr<TForm1>()>& createWindow);

}  // namespace kalkulator::win
