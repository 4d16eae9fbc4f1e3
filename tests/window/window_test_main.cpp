// The window tests share one application object, as the program does.
#include <gtest/gtest.h>

#include "application.h"
#include "decimal_separator_source.h"
#include "fp_environment.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    calc::setFloatingPointEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    kalkulator::DecimalSeparator separator([] { return u','; });
    int qtArgc = 1;
    kalkulator::Application app(qtArgc, argv, separator);
    return RUN_ALL_TESTS();
}
