// Focus and keyboard: the focus order, keys that click, arrows, speed buttons,
// the read-only result field.
#include <QClipboard>
#include <QGroupBox>

#include "window_fixture.h"

namespace kalkulator::testing {
namespace {

const QStringList kTabOrder = {
    QStringLiteral("Button1"),   QStringLiteral("Skladnik1"), QStringLiteral("Skladnik2"),
    QStringLiteral("Button2"),   QStringLiteral("Button3"),   QStringLiteral("Button4"),
    QStringLiteral("Button5"),   QStringLiteral("Button6"),   QStringLiteral("Button7"),
    QStringLiteral("Button8"),   QStringLiteral("Button9"),   QStringLiteral("Button10"),
    QStringLiteral("Button11"),  QStringLiteral("Button12"),  QStringLiteral("Button13"),
    QStringLiteral("Button14"),  QStringLiteral("Button15"),  QStringLiteral("Button16"),
    QStringLiteral("Skladnik3"), QStringLiteral("Button17"),  QStringLiteral("Button18"),
    QStringLiteral("Button19"),  QStringLiteral("Button20"),  QStringLiteral("Button21"),
    QStringLiteral("Button22"),  QStringLiteral("Wynik"),     QStringLiteral("Button24"),
    QStringLiteral("Button23"),  QStringLiteral("Button25"),  QStringLiteral("Button26"),
};

using Focus = WindowTest;

TEST_F(Focus, StartsOnSumuj) { EXPECT_EQ(focusName(), QStringLiteral("Button1")); }

TEST_F(Focus, TabWalksTheWholeWindowInOrderAndWraps) {
    for (qsizetype i = 1; i <= kTabOrder.size(); ++i) {
        key(Qt::Key_Tab);
        EXPECT_EQ(focusName(), kTabOrder[i % kTabOrder.size()]) << "after " << i << " tabs";
    }
}

TEST_F(Focus, ShiftTabWalksBackwardsAndWraps) {
    for (qsizetype i = 1; i <= kTabOrder.size(); ++i) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focusName(), kTabOrder[(kTabOrder.size() - i) % kTabOrder.size()])
            << "after " << i << " tabs";
    }
}

TEST_F(Focus, MousePressOnAPushButtonGivesItTheFocusBeforeTheClick) {
    control(QStringLiteral("Skladnik2"))->setFocus();
    setOperands(QStringLiteral("8"), QStringLiteral("2"));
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
    const Case cases[] = {
        {Qt::Key_Space, {}, true},
        {Qt::Key_Return, {}, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Return, Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, false},
        {Qt::Key_Escape, {}, false},
    };
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(int(c.key) | int(c.mods)).toString().toStdString());
        control(QStringLiteral("Button1"))->setFocus();
        setOperands(QString::number(n), QStringLiteral("1000"));
        edit(QStringLiteral("Wynik"))->setText(QStringLiteral("before"));
        key(c.key, c.mods);
        EXPECT_EQ(wynik(), c.clicks ? QString::number(n + 1000) : QStringLiteral("before"));
        EXPECT_EQ(focusName(), QStringLiteral("Button1"));
        ++n;
    }
}

TEST_F(Focus, EnterAndEscapeInAnEditFieldClickNothing) {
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

TEST_F(Focus, ArrowsOnAPushButtonMoveAmongItsSiblingsWrappingAndReachContainers) {
    struct Case {
        const char* from;
        Qt::Key key;
        const char* to;
    };
    const Case cases[] = {
        {"Button1", Qt::Key_Right, "Skladnik1"},  {"Button1", Qt::Key_Down, "Skladnik1"},
        {"Button1", Qt::Key_Left, "GroupBox2"},  // wraps to the last sibling
        {"Button1", Qt::Key_Up, "GroupBox2"},     {"Button14", Qt::Key_Right, "GroupBox1"},
        {"GroupBox1", Qt::Key_Right, "Button15"}, {"Button22", Qt::Key_Down, "Wynik"},
        {"Wynik", Qt::Key_Tab, "Button24"},       {"Button24", Qt::Key_Down, "Button23"},
        {"Button23", Qt::Key_Down, "Button24"},  // wraps inside its panel
        {"Button23", Qt::Key_Up, "Button24"},     {"Button26", Qt::Key_Right, "Button25"},
        {"Button25", Qt::Key_Left, "Button26"},   {"Button3", Qt::Key_Up, "Button2"},
        {"Button2", Qt::Key_Left, "Skladnik2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        control(QString::fromLatin1(c.from))->setFocus();
        ASSERT_EQ(focusName(), QString::fromLatin1(c.from));
        key(c.key);
        EXPECT_EQ(focusName(), QString::fromLatin1(c.to));
    }
    EXPECT_EQ(wynik(), QString()) << "arrows click nothing";
}

TEST_F(Focus, ArrowsInAnEditFieldMoveTheCaret) {
    QLineEdit* e = edit(QStringLiteral("Skladnik1"));
    e->setText(QStringLiteral("12345"));
    e->setFocus();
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
    QTest::mouseMove(form->windowHandle(), speed->mapTo(form.get(), QPoint(60, 10)));
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {},
                        speed->mapTo(form.get(), QPoint(60, 10)));
    EXPECT_EQ(wynik(), QString());
    EXPECT_EQ(focusName(), QStringLiteral("Button1"));
    // Pressed and released inside, it clicks.
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {},
                      speed->mapTo(form.get(), QPoint(10, 10)));
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {},
                        speed->mapTo(form.get(), QPoint(12, 11)));
    EXPECT_EQ(wynik(), QStringLiteral("Tak"));
}

TEST_F(Focus, WynikCannotBeTypedIntoButCanBeFocusedSelectedAndCopied) {
    setOperands(QStringLiteral("2,5"), QStringLiteral("4"));
    QTest::mouseClick(control(QStringLiteral("Button1")), Qt::LeftButton);
    ASSERT_EQ(wynik(), QStringLiteral("6,5"));
    QLineEdit* w = edit(QStringLiteral("Wynik"));
    clickThroughWindow(QStringLiteral("Wynik"));
    EXPECT_EQ(focusName(), QStringLiteral("Wynik"));
    QTest::keyClicks(w, QStringLiteral("99"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Delete);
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
