/*
 * Waits for a window's first paint event through an event filter, then prints one monotonic
 * timestamp and disposes of the filter.
 */
#include "startup_probe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace kalkulator {
namespace {

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so later paints cannot schedule a second line.
            watched->removeEventFilter(this);
            // Stamped once the paint has been flushed to the screen.
            QTimer::singleShot(0, this, [this] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("first-paint-ns %lld\n",
                            static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                deleteLater();
            });
        }
        // The paint itself must still reach the window.
        return false;
    }
};

}  // namespace

void installStartupProbe(QWidget& window) {
    if (!std::getenv("KALKULATOR_STARTUP_PROBE")) return;
    // Parented to the window, which deletes it if no paint ever comes.
    window.installEventFilter(new FirstPaint(&window));
}

}  // namespace kalkulator
