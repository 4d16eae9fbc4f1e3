/*
 * Resets the floating-point environment before throwing each arithmetic error, so whoever catches
 * it can go on calculating at once.
 */
#include "errors.h"
#include "extended.h"
#include "fp_environment.h"

namespace calc::detail {

void raiseInvalidOp() {
    resetFloatingPointEnvironment();
    throw EInvalidOp();
}

void raiseZeroDivide() {
    resetFloatingPointEnvironment();
    throw EZeroDivide();
}

void raiseOverflow() {
    resetFloatingPointEnvironment();
    throw EOverflow();
}

}  // namespace calc::detail
