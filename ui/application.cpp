#include "application.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "accessibility.h"
#include "application_title.h"
#include "classic_look.h"
#include "contrast_request.h"
#include "error_text.h"
#include "platform_start_guard.h"
#include "qt_text.h"
#include "ui/error_report.h"

namespace kalkulator {
namespace {

// Runs before QApplication's constructor. The window brings its own style,
// palette and fonts and needs no platform theme plugin (GTK 3 under GNOME
// costs some 70 ms and 14 MB). Qt 6.4 tries the theme named by
// QT_QPA_PLATFORMTHEME first, then the desktop's guesses: ignoring desktop
// settings drops the guesses, and clearing the variable the named one.
// Fractional scale factors (QT_SCALE_FACTOR=1.5, a 150 % screen) are used
// as they are, not rounded to a whole factor.
int& beforeQtStarts(int& argc, char** argv) {
    guardPlatformStart(argc > 0 ? argv[0] : nullptr);
    QApplication::setDesktopSettingsAware(false);
    qunsetenv("QT_QPA_PLATFORMTHEME");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    return argc;
}

// The designed icon "MAINICON" (32 x 32) and the icon set's sizes up to 64,
// so that title bars and task switchers get a sharp icon up to a 2x scale
// (32 at 2x is 64). Larger places (launchers, overviews) take the installed
// icon through the desktop file; 128 and 256 here slowed start-up by some 8 %.
// Each is read as what it is: probing an unnamed image's format would load
// every image format plugin and the MIME database.
QIcon applicationIcon() {
    QIcon icon;
    for (const char* name :
         {":/MAINICON", ":/icons/16", ":/icons/22", ":/icons/24", ":/icons/48", ":/icons/64"}) {
        QImageReader reader(QString::fromLatin1(name), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace

Application::Application(int& argc, char** argv, DecimalSeparator& separator)
    : QApplication(beforeQtStarts(argc, argv), argv),
      separator_(separator),
      title_(toQString(shell::applicationTitle(toText(applicationFilePath())))) {
    endPlatformStartGuard();
    installAccessibility();
    // A window with an empty title gets Qt's display name, by default the
    // file name, as the name a window manager shows (_NET_WM_NAME). A
    // program whose title is empty (a file name beginning with a full stop)
    // gives its error box an empty caption there too; a title that is not
    // empty is never given the name beside it.
    if (title_.isEmpty()) setApplicationDisplayName(QStringLiteral(""));
    // Wayland desktops match the window to its launcher by this name.
    setDesktopFileName(QStringLiteral("io.github.kalkulator.Kalkulator"));
    const QIcon icon = applicationIcon();
    if (!icon.isNull()) setWindowIcon(icon);
    applyClassicLook(*this, highContrastRequested() ? Contrast::High : Contrast::Designed);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        parkEscapedError(std::current_exception());
    }
    if (std::exception_ptr error = takeEscapedError())
        showErrorReport(title_, shell::errorMessage(error));
    return handled;
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) separator_.reread();
    return QApplication::event(event);
}

}  // namespace kalkulator
