#include "platform_start_guard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace kalkulator {
namespace {

QtMessageHandler previous = nullptr;
QByteArray program;
bool displayRefused = false;  // the X platform said it could not connect
bool waylandRefused = false;  // the Wayland platform could not reach its compositor
bool waylandMissing = false;  // Qt has no Wayland platform plugin (qt6-wayland)
QString lastWarning;

QByteArray quoted(const QByteArray& s) { return '"' + s + '"'; }

QByteArray failureReason() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    // Left to choose, Qt tries Wayland first when WAYLAND_DISPLAY is set,
    // then X: the reason names every display that was tried.
    if (displayRefused && platform.isEmpty()) {
        if (display.isEmpty() && wayland.isEmpty())
            return "no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        if (waylandRefused) {
            const QByteArray tried = "cannot open the Wayland display " + quoted(wayland);
            return display.isEmpty() ? tried + " and no X display is set (DISPLAY is empty)"
                                     : tried + " nor the X display " + quoted(display);
        }
        // A program run from its build folder on a machine without the
        // package Qt's Wayland support comes in: X was the only choice.
        if (waylandMissing && !wayland.isEmpty()) {
            const QByteArray x = display.isEmpty()
                                     ? QByteArray("no X display is set (DISPLAY is empty)")
                                     : "the X display " + quoted(display) + " cannot be opened";
            return "the Wayland display " + quoted(wayland) +
                   " needs Qt's Wayland platform plugin (Debian package qt6-wayland), which is "
                   "not installed, and " +
                   x;
        }
    }
    if (displayRefused) {
        return display.isEmpty() ? QByteArray("no X display to open (DISPLAY is empty)")
                                 : "cannot open the X display " + quoted(display);
    }
    if (platform.isEmpty() && display.isEmpty() && wayland.isEmpty())
        return "no display to open (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    QByteArray reason = "cannot start the Qt platform " +
                        (platform.isEmpty() ? QByteArray("chosen by default") : quoted(platform));
    if (!lastWarning.isEmpty()) reason += " (" + lastWarning.toLocal8Bit() + ")";
    return reason;
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot start: %s\n", program.constData(),
                     failureReason().constData());
        std::fflush(stderr);
        // Nothing is safe to clean up inside a half-made application.
        std::_Exit(1);
    }
    if (message.contains(QStringLiteral("could not connect to display"))) displayRefused = true;
    if (message.startsWith(QStringLiteral("Failed to create wl_display"))) waylandRefused = true;
    if (message.startsWith(QStringLiteral("Could not find the Qt platform plugin \"wayland\"")))
        waylandMissing = true;
    if (type == QtWarningMsg || type == QtCriticalMsg) lastWarning = message;
    previous(type, context, message);
}

}  // namespace

void guardPlatformStart(const char* argv0) {
    const QByteArray path(argv0 ? argv0 : "");
    program = path.mid(path.lastIndexOf('/') + 1);
    if (program.isEmpty()) program = "kalkulator";
    previous = qInstallMessageHandler(onMessage);
}

void endPlatformStartGuard() {
    qInstallMessageHandler(previous);
    previous = nullptr;
}

}  // namespace kalkulator
