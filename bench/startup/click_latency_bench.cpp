// Click latency: from the mouse button's release on a push button (or speed
// button) to Wynik holding the new text, through Qt's whole delivery path
// (the widget window, the application's event guard, the button and its
// repaint, the command, the result field). The press before each release is
// not timed. Offscreen platform, so no X server round trip is included.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTest>
#include <chrono>

#include "application.h"
#include "command_table.h"
#include "decimal_separator_source.h"
#include "fp_environment.h"
#include "main_window.h"
#include "run_command.h"

namespace {

using kalkulator::TForm1;

TForm1* form = nullptr;

struct PlainWindow final : calc::CommandWindow {
    std::array<std::u16string, 3> operands;
    std::u16string result;
    calc::Text operandText(calc::Field f) const override {
        return operands[static_cast<std::size_t>(f)];
    }
    void setResultText(std::u16string_view text) override { result = text; }
};

// The synchronous delivery QTest uses itself, here without the processEvents
// it adds after each event, so the timed part stops once Wynik holds the text.
void deliver(QWindow* window, QPoint at, QEvent::Type type, Qt::MouseButtons buttons) {
    static int timestamp = 0;
    timestamp += 1000;  // far apart: never a double click
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), buttons, Qt::LeftButton, type,
                        Qt::NoModifier, timestamp);
}

// untilPainted: the timed part also takes in the repaint that the release
// posted (the button's face and the result field).
void clickLatency(benchmark::State& state, const char* button, const char* a, const char* b,
                  const char* c, bool untilPainted) {
    auto* target = form->findChild<QWidget*>(QString::fromLatin1(button));
    auto* wynik = form->findChild<QLineEdit*>(QStringLiteral("Wynik"));
    const QString texts[3] = {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
    const char* names[3] = {"Skladnik1", "Skladnik2", "Skladnik3"};
    PlainWindow plain;
    for (int i = 0; i < 3; ++i) {
        form->findChild<QLineEdit*>(QString::fromLatin1(names[i]))->setText(texts[i]);
        plain.operands[std::size_t(i)] = texts[i].toStdU16String();
    }
    calc::runCommand(*calc::findCommand(button), plain, u',');
    const QString expected = QString::fromStdU16String(plain.result);

    // Delivered to the window, as the windowing system does: through
    // QGuiApplication, the widget window and the implicit grab.
    QWindow* window = form->windowHandle();
    const QPoint at = target->mapTo(form, target->rect().center());
    for (auto _ : state) {
        wynik->setText(QString());
        deliver(window, at, QEvent::MouseButtonPress, Qt::LeftButton);
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        deliver(window, at, QEvent::MouseButtonRelease, Qt::NoButton);
        if (untilPainted) QCoreApplication::processEvents();
        const bool done = wynik->text() == expected;
        const auto end = std::chrono::steady_clock::now();
        if (!done) {
            state.SkipWithError("Wynik does not hold the command's text");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

#define CLICK(name, button, a, b, c)                                       \
    BENCHMARK_CAPTURE(clickLatency, name, button, a, b, c, false)          \
        ->UseManualTime()                                                  \
        ->Unit(benchmark::kMicrosecond);                                   \
    BENCHMARK_CAPTURE(clickLatency, name##_painted, button, a, b, c, true) \
        ->UseManualTime()                                                  \
        ->Unit(benchmark::kMicrosecond)

CLICK(Sumuj, "Button1", "2,5", "4", "");
CLICK(PoleTrapezu, "Button20", "3", "5", "2");
CLICK(Potega_2_1023, "Button15", "2", "1023", "");
CLICK(Pierwiastek, "Button16", "2", "", "");
CLICK(Podzielnosc_przez_7, "SpeedButton6", "-2147483648", "", "");
CLICK(CiezarNaKsiezycu, "Button25", "1", "", "");

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    calc::setFloatingPointEnvironment();
    kalkulator::DecimalSeparator separator([] { return u','; });
    int qtArgc = 1;
    kalkulator::Application app(qtArgc, argv, separator);
    TForm1 window(separator);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    form = &window;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
