#include "ui/start_up.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "application.h"
#include "error_text.h"
#include "qt_text.h"
#include "startup_probe.h"

namespace kalkulator {
namespace {

// The code address start-up failed at, relative to where the executable is
// loaded. C++ keeps no throw address, so this is the place that caught it.
[[gnu::noinline]] std::uintptr_t failureAddress() {
    void* here = __builtin_return_address(0);
    Dl_info info{};
    if (dladdr(here, &info) && info.dli_fbase)
        return reinterpret_cast<std::uintptr_t>(here) -
               reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    return reinterpret_cast<std::uintptr_t>(here);
}

void showApplicationError(const std::exception_ptr& error, std::uintptr_t address) {
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString text = toQString(shell::applicationErrorText(
        shell::errorKind(error), module.toStdU16String(), address, shell::errorMessage(error)));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"), text,
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

QRect placedInside(const QRect& designed, const QRect& area) {
    if (area.isEmpty() || area.contains(designed)) return designed;
    const QSize size = designed.size().boundedTo(area.size());
    const int x = std::clamp(designed.x(), area.left(), area.right() + 1 - size.width());
    const int y = std::clamp(designed.y(), area.top(), area.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}

int runMainWindow(Application& app, const std::function<std::unique_ptr<QWidget>()>& createWindow) {
    std::unique_ptr<QWidget> window;
    try {
        window = createWindow();
    } catch (...) {
        showApplicationError(std::current_exception(), failureAddress());
        return 1;
    }
    installStartupProbe(*window);
    const QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen) screen = window->screen();
    if (screen) {
        // Under a scale factor the area and the window are both rounded to
        // whole device pixels on their own, which can add up to a pixel or
        // two beyond the edge: two logical pixels less leave room for that.
        const int rounding = screen->devicePixelRatio() == 1.0 ? 0 : 2;
        const QRect area = screen->availableGeometry().adjusted(0, 0, -rounding, -rounding);
        const QRect placed = placedInside(window->geometry(), area);
        // Moved as designed: the frame's corner, like the designed position.
        if (placed.size() != window->size()) window->resize(placed.size());
        if (placed.topLeft() != window->pos()) window->move(placed.topLeft());
    }
    window->show();
    app.exec();
    return 0;
}

}  // namespace kalkulator
