// The application object and start-up: title, icon, look, locale changes,
// exit codes and the start-up failure box.
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include "errors.h"
#include "modal_box_watcher.h"
#include "ui/start_up.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

TEST(ApplicationObject, TitleComesFromTheExecutableName) {
    EXPECT_EQ(app().title(), QStringLiteral("window_tests"));
}

// The image is loaded by its resource path as well, so a picture that fails to decode is told
// apart from an icon that was never set on the application.
TEST(ApplicationObject, CarriesTheBuiltInIcon) {
    ASSERT_TRUE(QFile::exists(QStringLiteral(":/MAINICON")));
    const QImage icon(QStringLiteral(":/MAINICON"));
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_TRUE(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)));
}

TEST(ApplicationObject, HasItsOwnFusionStyleAndNeedsNoThemeOrGraphicsLibraries) {
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    EXPECT_FALSE(QGuiApplication::desktopSettingsAware());
    // On Linux this lists every file mapped into the process at this moment, so libraries pulled
    // in by a plugin show up as well as those linked directly.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromUtf8(maps.readAll());
    for (const char* library : {"platformthemes", "libQt6Network", "libQt6OpenGL", "styles/"})
        EXPECT_FALSE(mapped.contains(QString::fromLatin1(library))) << library;
}

using LocaleChange = WindowTest;

// The operands 2.5 and 4 stay in the fields over the first two clicks. Under a comma 2.5 cannot be
// read and the whole sum shows 0, not 4; under a full stop the same texts give 6.5.
TEST_F(LocaleChange, TheNewSeparatorTakesEffectWithoutRestart) {
    setOperands(QStringLiteral("2.5"), QStringLiteral("4"));
    QTest::mouseClick(control(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(wynik(), QStringLiteral("0")) << "a full stop is no separator under a comma";

    // Setting the source only replaces the function that is asked; current() keeps the value read
    // last until a locale change makes the application read again.
    app().decimalSeparator().setSource([] { return u'.'; });
    EXPECT_EQ(app().decimalSeparator().current(), u',')
        << "nothing changes before the announcement";
    // sendEvent delivers before it returns, so the event may live on the stack. The posted one
    // below must come from the heap, because the queue owns it, and it takes effect only in
    // processEvents.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(&app(), &change);
    QTest::mouseClick(control(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(wynik(), QStringLiteral("6.5"));

    app().decimalSeparator().setSource([] { return u','; });
    QCoreApplication::postEvent(&app(), new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();
    setOperands(QStringLiteral("0,1"), QStringLiteral("0,2"));
    QTest::mouseClick(control(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(wynik(), QStringLiteral("0,3"));
}

TEST(StartUp, RunsTheWindowUntilItClosesThenEndsWithZero) {
    // Clears itself when the window is destroyed, so the lambda never holds a dangling pointer to
    // a window it does not own.
    QPointer<QWidget> shown;
    bool wasVisible = false;
    QString firstFocus;
    // Polled from inside the event loop: once Form1 is up, active and has
    // given the focus to a control, that is read and the window closed.
    QElapsedTimer waited;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().isEmpty() && w->windowTitle() == u"Form1") shown = w;
        QWidget* focused = QApplication::focusWidget();
        // Focus is given only once the window is active, so all these conditions must hold before
        // the name is read; closing earlier would leave it empty.
        if (shown && shown->isVisible() && shown->isActiveWindow() && focused) {
            poll.stop();
            wasVisible = true;
            firstFocus = focused->objectName();
            shown->close();
        } else if (waited.hasExpired(kGenerousWaitMs)) {
            // Time is up. Closing the window still ends the loop, and wasVisible stays false,
            // which fails the test; with no window to close, code 7 fails it instead of letting
            // the loop hang.
            poll.stop();
            if (shown)
                shown->close();
            else
                QCoreApplication::exit(7);
        }
    });
    // The clock must run before the first poll asks whether it has expired.
    waited.start();
    poll.start(5);
    const int code =
        runMainWindow(app(), [] { return std::make_unique<TForm1>(app().decimalSeparator()); });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(wasVisible) << "Form1 shown and active";
    EXPECT_EQ(firstFocus, QStringLiteral("Button1"));
}

// The factory throws in place of returning a window. The watcher is created before the call
// because the box appears while runMainWindow is still running.
TEST(StartUp, AWindowThatCannotBeCreatedIsReportedAsApplicationErrorAndEndsWithOne) {
    ModalBoxWatcher boxes;
    const int code =
        runMainWindow(app(), []() -> std::unique_ptr<QWidget> { throw calc::EOverflow(); });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(boxes.seen().size(), 1u);
    const SeenBox& box = boxes.seen().front();
    EXPECT_EQ(box.caption, QStringLiteral("Application Error"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
    // The address differs between builds and runs, so only its form is fixed: sixteen upper-case
    // hex digits. The rest, line ends included, must match exactly.
    const QRegularExpression expected(
        QStringLiteral("^Exception EOverflow in module window_tests at [0-9A-F]{16}\\.\r\nFloating "
                       "point overflow\\.\r\n$"));
    EXPECT_TRUE(expected.match(box.text).hasMatch()) << box.text.toStdString();
}

// A standard exception keeps its namespace in the name, while calc::EOverflow above appears
// without one. Only the start is compared, as the wording of what() is up to the standard library.
TEST(StartUp, AStandardExceptionIsNamedByItsType) {
    ModalBoxWatcher boxes;
    const int code =
        runMainWindow(app(), []() -> std::unique_ptr<QWidget> { throw std::bad_alloc(); });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_TRUE(boxes.seen().front().text.startsWith(
        QStringLiteral("Exception std::bad_alloc in module window_tests at ")))
        << boxes.seen().front().text.toStdString();
}

}  // namespace
}  // namespace kalkulator::testing
