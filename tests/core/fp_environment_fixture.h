#pragma once

#include <gtest/gtest.h>

#include "fp_environment.h"

namespace calc_test {

// Each test starts in the program's floating-point environment: CTest runs
// every test in a process of its own, so none may count on another test
// having installed it.
class InProgramFpEnvironment : public ::testing::Test {
protected:
    void SetUp() override { calc::setFloatingPointEnvironment(); }
};

}  // namespace calc_test
