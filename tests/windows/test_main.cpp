// The window tests run Form1 in this process, on this thread, as the
// program does: per-monitor dpi awareness, COM for the accessibility
// annotations, the floating-point environment, the window classes.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include "fp_environment.h"
#include "windows/start_up.h"

int main(int argc, char** argv) {
    calc::setFloatingPointEnvironment();
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    kalkulator::win::registerApplicationClasses(GetModuleHandleW(nullptr));
    ::testing::InitGoogleTest(&argc, argv);
    const int code = RUN_ALL_TESTS();
    CoUninitialize();
    return code;
}
