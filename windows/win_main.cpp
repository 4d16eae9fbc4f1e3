// Kalkulator.exe: start-up only.
#include <objbase.h>
#include <windows.h>

#include "fp_environment.h"
#include "windows/start_up.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    calc::setFloatingPointEnvironment();
    // The manifest asks for per-monitor awareness; this holds when it is missing.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    // The accessibility annotations are COM objects of this thread.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int code = kalkulator::win::runApplication(show, [instance] {
        kalkulator::win::registerApplicationClasses(instance);
        return std::make_unique<kalkulator::win::TForm1>(instance,
                                                         kalkulator::win::applicationSettings());
    });
    if (SUCCEEDED(com)) CoUninitialize();
    return code;
}
