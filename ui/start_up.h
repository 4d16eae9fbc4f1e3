#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace kalkulator {

class Application;

// Creates the main window, shows it at its designed position (moved inside
// the screen's free area when it would not fit there, see placedInside) and
// runs the event loop until it is closed: 0. If the window cannot be created, the
// error is shown in the "Application Error" box and the result is 1.
int runMainWindow(Application& app, const std::function<std::unique_ptr<QWidget>()>& createWindow);

// Where a window designed at `designed` goes on a screen whose free area is
// `area`: as designed when it fits there whole; else moved inside, and where
// it is larger than the area (a large scale factor on a small screen),
// shrunk to it.
QRect placedInside(const QRect& designed, const QRect& area);

}  // namespace kalkulator
