#pragma once

#include <QTest>
#include <QWidget>

namespace kalkulator::testing {

// The upper bound of every wait for the windowing system (a window shown,
// exposed or activated, a box opened): long enough for the sanitizer build
// on a loaded two-core machine. A wait ends as soon as its condition holds.
inline constexpr int kGenerousWaitMs = 60'000;

inline bool waitForActive(QWidget* window) {
    return QTest::qWaitForWindowActive(window, kGenerousWaitMs);
}
inline bool waitForExposed(QWidget* window) {
    return QTest::qWaitForWindowExposed(window, kGenerousWaitMs);
}

}  // namespace kalkulator::testing
