#include "application.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "application_title.h"
#include "classic_look.h"
#include "error_report.h"

namespace kalkulator {
namespace {

// Runs before QApplication's constructor: with desktop settings ignored no
// platform theme plugin is looked for or loaded; the window brings its own
// style, palette and fonts.
int& ignoringDesktopSettings(int& argc) {
    QApplication::setDesktopSettingsAware(false);
    return argc;
}

}  // namespace

Application::Application(int& argc, char** argv, DecimalSeparator& separator)
    : QApplication(ignoringDesktopSettings(argc), argv),
      separator_(separator),
      title_(applicationTitle(applicationFilePath())) {
    // Read as what it is: probing an unnamed image's format would load every
    // image format plugin and the MIME database.
    QImageReader icon(QStringLiteral(":/MAINICON"), "png");
    icon.setAutoDetectImageFormat(false);
    const QImage image = icon.read();
    if (!image.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(image)));
    applyClassicLook(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        parkEscapedError(std::current_exception());
    }
    if (std::exception_ptr error = takeEscapedError()) showErrorReport(title_, errorMessage(error));
    return handled;
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) separator_.reread();
    return QApplication::event(event);
}

}  // namespace kalkulator
