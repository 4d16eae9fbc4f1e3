// Kalkulator.exe: start-up only.
#include <windows.h>

#include "application_window.h"
#include "fp_environment.h"
#include "windows/start_up.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    calc::setFloatingPointEnvironment();
    // The manifest asks for per-monitor awareness; this holds when it is missing.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    namespace win = kalkulator::win;
    // The application's window outlives Form1, which it owns.
    std::unique_ptr<win::ApplicationWindow> application;
    const int code = win::runApplication(show, [instance, &application] {
        win::registerApplicationClasses(instance);
        win::Form1Settings settings = win::applicationSettings();
        application = std::make_unique<win::ApplicationWindow>(instance, settings.title);
        settings.owner = application->handle();
        auto form = std::make_unique<win::TForm1>(instance, std::move(settings));
        application->setMainWindow(form->handle());
        return form;
    });
    return code;
}
