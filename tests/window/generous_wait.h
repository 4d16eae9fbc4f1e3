#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace kalkulator::testing {

// The upper bound of every wait for the windowing system (a window shown,
// exposed or activated, a box opened): long enough for the sanitizer build
// on a loaded two-core machine. A wait ends as soon as its condition holds.
inline constexpr int kGenerousWaitMs = 60'000;

// Until `window` is the application's active window, the one that holds the
// keyboard focus. QTest::qWaitForWindowActive is not that: it asks the
// platform window, which counts a dialog as active while its transient
// parent still is, before the dialog itself has been activated.
inline bool waitForActive(QWidget* window) {
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window->window(); },
                           kGenerousWaitMs);
}
inline bool waitForExposed(QWidget* window) {
    return QTest::qWaitForWindowExposed(window, kGenerousWaitMs);
}

}  // namespace kalkulator::testing
