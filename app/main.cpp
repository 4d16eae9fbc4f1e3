// Kalkulator: sets the floating-point environment, reads the locale, creates
// the application and its one window, and runs the event loop.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "application.h"
#include "decimal_separator_source.h"
#include "fp_environment.h"
#include "main_window.h"
#include "ui/start_up.h"

int main(int argc, char** argv) {
    (void)argc;
    calc::setFloatingPointEnvironment();
    kalkulator::DecimalSeparator separator;
    // The program takes no command line: Qt sees the program name only, so
    // options such as -style cannot change the window's fixed look.
    int qtArgc = 1;
    kalkulator::Application app(qtArgc, argv, separator);
    const int status = kalkulator::runMainWindow(
        app, [&separator] { return std::make_unique<kalkulator::TForm1>(separator); });
    // Qt 6.4's Wayland client can hang for ever while it tears its display
    // down (its event thread waits in wl_display_read_events for a read that
    // the main thread never ends), leaving a program without a window that
    // never exits. Nothing is left to save once the window is closed, so on
    // Wayland the program ends here, without that teardown.
    if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
