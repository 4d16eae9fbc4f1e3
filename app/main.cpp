// Kalkulator: sets the floating-point environment, reads the locale, creates
// the application and its one window, and runs the event loop.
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
    return kalkulator::runMainWindow(
        app, [&separator] { return std::make_unique<kalkulator::TForm1>(separator); });
}
