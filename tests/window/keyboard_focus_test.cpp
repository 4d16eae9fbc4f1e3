// Focus and keyboard: the focus order, keys that click, arrows, speed buttons,
// the read-only result field.
#include <QClipboard>
#include <QGroupBox>
#include <map>
#include <string>
#include <vector>

#include "keyboard_table.h"
#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

// The designed keyboard (tests/data/keyboard.tsv): the tab order, and where
// each arrow key moves the focus from a control.
struct Arrow {
    // Object names as focusName() reports them; the arrow test sets the focus on from, sends key
    // and expects to.
    QString from;
    Qt::Key key;
    QString to;
};
struct Keyboard {
    // Starts with the control that has the focus when the window opens. The Tab tests count from
    // index 0, so the same cycle begun at another control would fail them.
    QStringList tabOrder;
    std::vector<Arrow> arrows;      // from push buttons
    std::vector<Arrow> containers;  // from group boxes and panels
};

// The table is read once, on the first call, and lives until the program ends, so tests may hold
// references to its lists.
const Keyboard& designedKeyboard() {
    static const Keyboard keyboard = [] {
        const tsv::KeyboardDesign design = tsv::keyboardOf(tsv::read(KALKULATOR_KEYBOARD_TSV));
        // The only direction words the table may use. keys.at() throws on any other, so a misspelt
        // direction stops the test instead of dropping a move.
        const std::map<std::string, Qt::Key> keys = {{"Left", Qt::Key_Left},
                                                     {"Right", Qt::Key_Right},
                                                     {"Up", Qt::Key_Up},
                                                     {"Down", Qt::Key_Down}};
        const auto arrows = [&keys](const std::vector<tsv::ArrowMove>& moves) {
            std::vector<Arrow> out;
            for (const tsv::ArrowMove& m : moves)
                out.push_back(
                    {QString::fromStdString(m.from), keys.at(m.key), QString::fromStdString(m.to)});
            return out;
        };
        Keyboard k;
        for (const std::string& name : design.tabOrder) k.tabOrder << QString::fromStdString(name);
        k.arrows = arrows(design.arrows);
        k.containers = arrows(design.containers);
        return k;
    }();
    return keyboard;
}

using Focus = WindowTest;

// The Tab tests rely on this start. For an empty table value(0) gives an empty string, so the
// comparison fails without reading out of range.
TEST_F(Focus, StartsOnSumuj) {
    EXPECT_EQ(focusName(), QStringLiteral("Button1"));
    EXPECT_EQ(designedKeyboard().tabOrder.value(0), QStringLiteral("Button1"));
}

TEST_F(Focus, TabWalksTheWholeWindowInOrderAndWraps) {
    const QStringList& kTabOrder = designedKeyboard().tabOrder;
    // With an empty list the loop would not run and the test would pass having checked nothing.
    ASSERT_FALSE(kTabOrder.isEmpty());
    for (qsizetype i = 1; i <= kTabOrder.size(); ++i) {
        key(Qt::Key_Tab);
        // The last step is the wrap: with three names, i = 1, 2, 3 expects indices 1, 2, 0.
        EXPECT_EQ(focusName(), kTabOrder[i % kTabOrder.size()]) << "after " << i << " tabs";
    }
}

TEST_F(Focus, ShiftTabWalksBackwardsAndWraps) {
    const QStringList& kTabOrder = designedKeyboard().tabOrder;
    ASSERT_FALSE(kTabOrder.isEmpty());
    for (qsizetype i = 1; i <= kTabOrder.size(); ++i) {
        // Qt reports Shift+Tab as Key_Backtab with Shift held, not as Key_Tab.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        // With three names, i = 1, 2, 3 expects indices 2, 1, 0. Since i never exceeds the size,
        // the difference cannot go negative.
        EXPECT_EQ(focusName(), kTabOrder[(kTabOrder.size() - i) % kTabOrder.size()])
            << "after " << i << " tabs";
    }
}

TEST_F(Focus, MousePressOnAPushButtonGivesItTheFocusBeforeTheClick) {
    // The focus is put away from Button4 first, so that the check after the press shows a real
    // move.
    control(QStringLiteral("Skladnik2"))->setFocus();
    setOperands(QStringLiteral("8"), QStringLiteral("2"));
    // The event goes to the window and Qt finds the widget under the point, so the position is
    // mapped from the button to the form.
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {},
                      control(QStringLiteral("Button4"))->mapTo(form.get(), QPoint(40, 12)));
    EXPECT_EQ(focusName(), QStringLiteral("Button4"));
    EXPECT_EQ(wynik(), QString()) << "the release is the click";
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {},
                        control(QStringLiteral("Button4"))->mapTo(form.get(), QPoint(40, 12)));
    EXPECT_EQ(wynik(), QStringLiteral("4"));
    EXPECT_EQ(focusName(), QStringLiteral("Button4"));
}

TEST_F(Focus, SpaceAndPlainEnterClickTheFocusedPushButton) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool clicks;
    };
    // The keypad's Enter carries KeypadModifier by itself and still counts as plain; Shift,
    // Control or Alt on top of Enter stops the click.
    const Case cases[] = {
        {Qt::Key_Space, {}, true},
        {Qt::Key_Return, {}, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Return, Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false},
        {Qt::Key_Escape, {}, false},
    };
    // Changes the first operand for each case, so the sums differ (1001, 1002, 1003) and a result
    // left from an earlier case cannot pass.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(int(c.key) | int(c.mods)).toString().toStdString());
        control(QStringLiteral("Button1"))->setFocus();
        setOperands(QString::number(n), QStringLiteral("1000"));
        // A marker that no sum can equal: if it is still there after the key, nothing was clicked.
        edit(QStringLiteral("Wynik"))->setText(QStringLiteral("before"));
        key(c.key, c.mods);
        EXPECT_EQ(wynik(), c.clicks ? QString::number(n + 1000) : QStringLiteral("before"));
        EXPECT_EQ(focusName(), QStringLiteral("Button1"));
        ++n;
    }
}

TEST_F(Focus, EnterAndEscapeInAnEditFieldClickNothing) {
    // Operands are filled in so that a button clicked by mistake has something to work on and
    // would show in Wynik.
    setOperands(QStringLiteral("2"), QStringLiteral("3"));
    for (const char* name : {"Skladnik1", "Skladnik2", "Skladnik3", "Wynik"}) {
        SCOPED_TRACE(name);
        control(QString::fromLatin1(name))->setFocus();
        key(Qt::Key_Return);
        key(Qt::Key_Enter, Qt::KeypadModifier);
        key(Qt::Key_Escape);
        EXPECT_EQ(wynik(), QString());
        EXPECT_EQ(focusName(), QString::fromLatin1(name));
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(Focus, ArrowsMoveAmongTheSiblingsWrappingAndReachContainers) {
    // A copy, because the design is shared and const and the container moves are appended here.
    std::vector<Arrow> arrows = designedKeyboard().arrows;
    // A container holding the focus passes the arrows on in the same way.
    const std::vector<Arrow>& containers = designedKeyboard().containers;
    arrows.insert(arrows.end(), containers.begin(), containers.end());
    for (const Arrow& a : arrows) {
        SCOPED_TRACE((a.from + u' ' + QKeySequence(a.key).toString() + u' ' + a.to).toStdString());
        // Each move starts from its own control, so one wrong move does not upset those after it.
        control(a.from)->setFocus();
        // If the control did not take the focus, the key would go elsewhere and the next check
        // would mean nothing.
        ASSERT_EQ(focusName(), a.from);
        key(a.key);
        EXPECT_EQ(focusName(), a.to);
    }
    EXPECT_EQ(wynik(), QString()) << "arrows click nothing";
}

TEST_F(Focus, ArrowsInAnEditFieldMoveTheCaret) {
    QLineEdit* e = edit(QStringLiteral("Skladnik1"));
    e->setText(QStringLiteral("12345"));
    e->setFocus();
    // Position 5 is behind the last digit; two steps left give 3 and one right gives 4, with the
    // focus staying in the field.
    e->setCursorPosition(5);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(e->cursorPosition(), 3);
    key(Qt::Key_Right);
    EXPECT_EQ(e->cursorPosition(), 4);
    EXPECT_EQ(focusName(), QStringLiteral("Skladnik1"));
}

TEST_F(Focus, ASpeedButtonClickLeavesTheFocusSoEnterRunsTheFocusedButtonAgain) {
    setOperands(QStringLiteral("2"), QStringLiteral("10"));
    clickThroughWindow(QStringLiteral("Button15"));
    EXPECT_EQ(wynik(), QStringLiteral("1024"));
    EXPECT_EQ(focusName(), QStringLiteral("Button15"));
    // Replaces 1024 with another text, so the 1024 after Return can only come from Button15
    // running again.
    clickThroughWindow(QStringLiteral("SpeedButton1"));
    EXPECT_EQ(wynik(), QStringLiteral("Tak"));
    EXPECT_EQ(focusName(), QStringLiteral("Button15"));
    key(Qt::Key_Return);
    EXPECT_EQ(wynik(), QStringLiteral("1024"));
}

TEST_F(Focus, ASpeedButtonReleasedOutsideClicksNothing) {
    setOperands(QStringLiteral("9"));
    QWidget* speed = control(QStringLiteral("SpeedButton2"));
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {},
                      speed->mapTo(form.get(), QPoint(10, 10)));
    // The pointer leaves the button while it is held down, as in a real drag, before the release
    // at x = 60.
    QTest::mouseMove(form->windowHandle(), speed->mapTo(form.get(), QPoint(60, 10)));
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {},
                        speed->mapTo(form.get(), QPoint(60, 10)));
    EXPECT_EQ(wynik(), QString());
    EXPECT_EQ(focusName(), QStringLiteral("Button1"));
    // Pressed and released inside, it clicks.
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {},
                      speed->mapTo(form.get(), QPoint(10, 10)));
    // The release is a few pixels from the press but still inside. The answer also shows that the
    // operand was fit for this button, so the empty result above was due to where the mouse was
    // released.
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {},
                        speed->mapTo(form.get(), QPoint(12, 11)));
    EXPECT_EQ(wynik(), QStringLiteral("Tak"));
}

TEST_F(Focus, WynikCannotBeTypedIntoButCanBeFocusedSelectedAndCopied) {
    setOperands(QStringLiteral("2,5"), QStringLiteral("4"));
    // Fills Wynik with a known value, 2,5 + 4 = 6,5, for the attempts to change it below.
    QTest::mouseClick(control(QStringLiteral("Button1")), Qt::LeftButton);
    ASSERT_EQ(wynik(), QStringLiteral("6,5"));
    QLineEdit* w = edit(QStringLiteral("Wynik"));
    clickThroughWindow(QStringLiteral("Wynik"));
    EXPECT_EQ(focusName(), QStringLiteral("Wynik"));
    QTest::keyClicks(w, QStringLiteral("99"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
    // Differs from the result, so a paste that got through would show, and the last check proves
    // that Ctrl+C replaced the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(wynik(), QStringLiteral("6,5"));
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->selectedText(), QStringLiteral("6,5"));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("6,5"));
}

}  // namespace
}  // namespace kalkulator::testing
