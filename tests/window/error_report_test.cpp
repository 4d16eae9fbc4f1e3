// Errors escaping a command, or any event handler, end in the default error
// report and the program carries on.
#include "ui/error_report.h"

#include <QAbstractButton>
#include <stdexcept>

#include "errors.h"
#include "modal_box_watcher.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

using ErrorReport = WindowTest;

// Each round runs three commands: 1 and 2 put a known 3 in Wynik, the failing operands must leave
// that 3 in place, and 2 with 10 must then give 1024.
TEST_F(ErrorReport, PotegaFailuresShowTheirMessageInTheBoxAndLeaveWynikAlone) {
    struct Case {
        const char* base;
        const char* exponent;
        const char* text;
    };
    // The largest power of two a double holds is 2^1023, so 1024 is the first exponent that
    // overflows with base 2. With x and y both unreadable the expected text names x, so the base
    // has to be converted first.
    const Case cases[] = {
        {"10", "400", "Floating point overflow."},
        {"2", "1024", "Floating point overflow."},
        {"abc", "2", "'abc' is not a valid integer value."},
        {"2", "", "'' is not a valid integer value."},
        {"2,5", "2", "'2,5' is not a valid integer value."},
        {"x", "y", "'x' is not a valid integer value."},
        {"<b>1</b>", "2", "'<b>1</b>' is not a valid integer value."},
        {"", "", "'' is not a valid integer value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " ^ " + c.exponent);
        // Wynik is set anew in every round; otherwise the 1024 left by the round before would
        // still stand there and the check against 3 would fail.
        setOperands(QStringLiteral("1"), QStringLiteral("2"));
        QTest::mouseClick(control(QStringLiteral("Button1")), Qt::LeftButton);
        ASSERT_EQ(wynik(), QStringLiteral("3"));

        setOperands(QString::fromUtf8(c.base), QString::fromUtf8(c.exponent));
        // The watcher has to exist before the click, because the box has opened and closed again
        // by the time the click returns.
        ModalBoxWatcher boxes;
        clickThroughWindow(QStringLiteral("Button15"));
        ASSERT_EQ(boxes.seen().size(), 1u);
        const SeenBox& box = boxes.seen().front();
        EXPECT_EQ(box.text, QString::fromUtf8(c.text));
        EXPECT_EQ(box.caption, app().title());
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(box.modality, Qt::ApplicationModal);
        // Plain text makes the operand with the bold tags appear as it was typed; rich text would
        // swallow the tags.
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.parent, form.get()) << "shown over the window that was active";
        EXPECT_EQ(wynik(), QStringLiteral("3"));

        // The next command works as ever.
        setOperands(QStringLiteral("2"), QStringLiteral("10"));
        clickThroughWindow(QStringLiteral("Button15"));
        EXPECT_EQ(wynik(), QStringLiteral("1024"));
    }
}

TEST_F(ErrorReport, WhileTheBoxIsOpenClicksOnTheWindowDoNothing) {
    setOperands(QStringLiteral("10"), QStringLiteral("400"));
    int clicksTried = 0;
    ModalBoxWatcher boxes([&](QMessageBox&) {
        EXPECT_FALSE(form->windowHandle()->isActive() &&
                     QApplication::activeModalWidget() == nullptr);
        // Button1 would write 410 here, 10 plus 400, so an empty Wynik afterwards shows that its
        // click was swallowed.
        for (const char* name : {"Button1", "Button2", "SpeedButton1", "Skladnik1"}) {
            clickThroughWindow(QString::fromLatin1(name));
            ++clicksTried;
        }
        key(Qt::Key_Return);
        EXPECT_EQ(wynik(), QString());
        // The watcher has already recorded the open box when it calls back, so 1 stands for this
        // box and a second one would make it 2.
        EXPECT_EQ(boxes.seen().size(), 1u) << "no second box";
    });
    clickThroughWindow(QStringLiteral("Button15"));
    // Shows that the callback ran through its whole loop; had it not been called, the expectations
    // inside it would have gone unchecked without a sign.
    EXPECT_EQ(clicksTried, 4);
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(wynik(), QString());
    // Dismissed: the window is active again, the focus where it was.
    ASSERT_TRUE(waitForActive(form.get()));
    EXPECT_EQ(QApplication::activeWindow(), form.get());
    EXPECT_EQ(focusName(), QStringLiteral("Button15"));
    clickThroughWindow(QStringLiteral("Button1"));
    EXPECT_EQ(wynik(), QStringLiteral("410"));
}

TEST_F(ErrorReport, FocusReturnsToTheControlThatHadIt) {
    setOperands(QStringLiteral("abc"), QStringLiteral("1"));
    control(QStringLiteral("Button15"))->setFocus();
    {
        // An active box still receives the focus through an event of its
        // own, which a busy machine delivers a little later.
        ModalBoxWatcher boxes([&](QMessageBox&) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return focusName() != u"Button15"; }, kGenerousWaitMs))
                << "the focus stayed on " << focusName().toStdString();
        });
        // Space clicks the focused button, and the box has come and gone when the call returns, so
        // what was seen can be read at once.
        key(Qt::Key_Space);
        ASSERT_EQ(boxes.seen().size(), 1u);
        ASSERT_TRUE(boxes.seen().front().active);
    }
    // Activation arrives as an event, so the focus is read only after the window is active again.
    ASSERT_TRUE(waitForActive(form.get()));
    EXPECT_EQ(focusName(), QStringLiteral("Button15"));
    // Enter runs the same command again, with the same report.
    ModalBoxWatcher again;
    key(Qt::Key_Return);
    ASSERT_EQ(again.seen().size(), 1u);
    EXPECT_EQ(again.seen().front().text, QStringLiteral("'abc' is not a valid integer value."));
}

TEST_F(ErrorReport, CancelsTheMouseCaptureAndReleasesAHeldButton) {
    auto* held = control<QAbstractButton>(QStringLiteral("Button2"));
    // Builds by hand the state of a button caught in mid-press: the grab and the down flag, with
    // no mouse event behind them.
    held->grabMouse();
    held->setDown(true);
    setOperands(QStringLiteral("10"), QStringLiteral("400"));
    bool checked = false;
    ModalBoxWatcher boxes([&](QMessageBox&) {
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        EXPECT_FALSE(held->isDown());
        checked = true;
    });
    // The click is given to the widget itself, since one sent through the window would be claimed
    // by the button holding the grab.
    QTest::mouseClick(control(QStringLiteral("Button15")), Qt::LeftButton);
    EXPECT_TRUE(checked);
    // Reached even when an expectation above has failed, so the grab cannot last into a later
    // test; releasing a grab that is already gone does nothing.
    held->releaseMouse();
}

// Errors thrown straight out of an event handler, not through a button.
class ThrowingWidget : public QWidget {
public:
    // Must be set before a press: calling an empty std::function throws std::bad_function_call,
    // which would be reported in place of the intended error.
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent*) override { onPress(); }
};

TEST_F(ErrorReport, AnyErrorEscapingAnEventHandlerIsReportedAndTheLoopGoesOn) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        QString text;
    };
    // The expected texts pin down when a full stop is added: only after a last character above it
    // in code order. So ż, U+017C, gets one, a closing parenthesis, 0x29 against 0x2E, does not,
    // and an empty message stays empty.
    const Case cases[] = {
        {"message ending in a full stop", [] { throw calc::EConvertError(u"Ends here."); },
         QStringLiteral("Ends here.")},
        {"message ending in a letter with a diacritic",
         [] { throw calc::Exception(u"Zła liczba ż"); }, QStringLiteral("Zła liczba ż.")},
        {"message ending below the full stop", [] { throw calc::Exception(u"(x)"); },
         QStringLiteral("(x)")},
        {"empty message", [] { throw calc::Exception(u""); }, QString()},
        {"standard exception", [] { throw std::runtime_error("out of memory"); },
         QStringLiteral("out of memory.")},
        {"overflow", [] { throw calc::EOverflow(); }, QStringLiteral("Floating point overflow.")},
    };
    // One widget takes the presses of all rounds, so each later round also shows that events are
    // still delivered after the error before it.
    ThrowingWidget target;
    target.resize(50, 50);
    target.show();
    ASSERT_TRUE(waitForExposed(&target));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target.onPress = c.raise;
        ModalBoxWatcher boxes;
        QTest::mouseClick(&target, Qt::LeftButton);
        ASSERT_EQ(boxes.seen().size(), 1u);
        EXPECT_EQ(boxes.seen().front().text, c.text);
        EXPECT_EQ(boxes.seen().front().caption, app().title());
    }
}

TEST(ErrorReportBox, AnEmptyTitleGivesAnEmptyCaption) {
    kalkulator::testing::ModalBoxWatcher boxes;
    // Calls the report directly, with no command or window behind it; the full stop is still added
    // when the title is empty.
    showErrorReport(QString(), u"Floating point overflow");
    ASSERT_EQ(boxes.seen().size(), 1u);
    EXPECT_EQ(boxes.seen().front().caption, QString());
    EXPECT_EQ(boxes.seen().front().text, QStringLiteral("Floating point overflow."));
}

}  // namespace
}  // namespace kalkulator::testing
