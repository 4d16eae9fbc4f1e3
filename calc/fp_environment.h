#pragma once

namespace calc {

// The program's one floating-point environment: x87 arithmetic at 64-bit
// precision, rounding to nearest with ties to even, every exception masked
// (calc/x87/); with the software extended number only rounding to nearest
// for doubles (calc/soft/).
// Failures are not taken from hardware traps but decided from the operands
// and results (see extended.h), so nothing depends on where a compiler puts
// an operation relative to a status-word read.

// Installs the environment; called once at start-up, before any calculation.
void setFloatingPointEnvironment();

// Clears every exception flag and reinstalls the control settings. Called
// before a failure is handled, so the next operation starts clean.
void resetFloatingPointEnvironment();

// Clears the sticky flags (inexact, underflow, ...) that successful
// operations leave behind; cheap when none is set.
void clearFloatingPointFlags();

// True when no x87 exception flag is set and both control words hold the
// program's settings (with the software number: rounding to nearest). For
// tests and fuzzers.
bool floatingPointEnvironmentClean();

}  // namespace calc
