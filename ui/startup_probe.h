#pragma once

class QWidget;

namespace kalkulator {

// For start-up measurements only: when the environment variable
// KALKULATOR_STARTUP_PROBE is set, prints "first-paint-ns <CLOCK_MONOTONIC>"
// on standard output once the window has been painted for the first time.
// Otherwise does nothing.
void installStartupProbe(QWidget& window);

}  // namespace kalkulator
