// Every button clicked with the mouse runs its own command on the fields'
// texts of that moment: Wynik shows what the core gives for the same texts,
// or, for an error the command lets out, the box shows its message and
// Wynik keeps its text.
#include "box_watcher.h"
#include "command_table.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

struct Operands {
    std::u16string_view a, b, c;
};

// Whole numbers, fractions with the comma, exponents, signs and texts no
// conversion takes, so that each routine shows its own result.
constexpr Operands kOperandSets[] = {
    {u"12", u"3", u"2,5"},      {u"2,5", u"4", u"3"}, {u"-7", u"2", u"1E3"},
    {u"1E300", u"1E300", u"0"}, {u"abc", u"1", u"1"},
};

using Clicks = WindowTest;

TEST_F(Clicks, EveryButtonShowsWhatTheCoreGivesForTheSameTexts) {
    for (const Operands& o : kOperandSets) {
        for (const calc::Command& command : calc::kCommands) {
            // The button that runs it, by the row that binds it.
            std::string_view button;
            for (const shell::Control& row : shell::controls())
                if (row.command == &command) button = row.name;
            SCOPED_TRACE(narrow(o.a) + " " + narrow(o.b) + " " + narrow(o.c) + ": " +
                         std::string(button));
            setOperands(o.a, o.b, o.c);
            setText("Wynik", u"before");
            const CoreOutcome expected = coreOutcome(button, o.a, o.b, o.c, u',');
            if (!expected.failed) {
                click(button);
                EXPECT_EQ(narrow(wynik()), narrow(expected.text));
                continue;
            }
            BoxWatcher watcher(GetCurrentThreadId());
            pressAt(button, {4, 4});
            release();
            ASSERT_TRUE(pumpUntil([&] { return watcher.finished(); }));
            ASSERT_TRUE(watcher.seen());
            EXPECT_EQ(narrow(watcher.box().text), narrow(expected.text) + ".");
            EXPECT_EQ(narrow(wynik()), "before");
            ASSERT_TRUE(settle());
        }
    }
}

TEST_F(Clicks, EachClickReadsTheFieldsAnewAndRunsItsCommandOnce) {
    setOperands(u"2,5", u"4");
    click("Button1");
    EXPECT_EQ(narrow(wynik()), "6,5");
    setOperands(u"1", u"1");
    click("Button1");
    EXPECT_EQ(narrow(wynik()), "2");
    // "KB na B" on its own result: one click multiplies once.
    setOperands(u"1");
    click("Button8");
    EXPECT_EQ(narrow(wynik()), "1024 B");
}

TEST_F(Clicks, AClickOnAPushButtonGivesItTheFocusAndKeepsIt) {
    setOperands(u"2", u"3");
    for (const char* name : {"Button2", "Button15", "Button22", "Button24", "Button26"}) {
        SCOPED_TRACE(name);
        click(name);
        EXPECT_EQ(focusName(), name);
    }
}

TEST_F(Clicks, ASpeedButtonClicksOnPressAndReleaseInsideAndNeverTakesTheFocus) {
    setOperands(u"12");
    const std::pair<const char*, const char*> verdicts[] = {
        {"SpeedButton1", "Tak"}, {"SpeedButton2", "Tak"}, {"SpeedButton3", "Tak"},
        {"SpeedButton4", "Nie"}, {"SpeedButton5", "Tak"}, {"SpeedButton6", "Nie"},
        {"SpeedButton7", "Nie"}, {"SpeedButton8", "Nie"}, {"SpeedButton9", "Nie"},
    };
    focus("Button16");
    for (auto [name, verdict] : verdicts) {
        SCOPED_TRACE(name);
        setText("Wynik", u"");
        click(name);
        EXPECT_EQ(narrow(wynik()), verdict);
        EXPECT_EQ(focusName(), "Button16");
    }
}

TEST_F(Clicks, ASpeedButtonReleasedOutsideDoesNotClick) {
    setOperands(u"12");
    focus("Button1");
    pressAt("SpeedButton1", {4, 4});
    moveTo("Button1", {4, 4});
    release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(narrow(wynik()), "");
    EXPECT_EQ(focusName(), "Button1");
    EXPECT_EQ(SendMessageW(control("SpeedButton1"), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // Back inside before the release: a click after all.
    pressAt("SpeedButton1", {4, 4});
    moveTo("Button1", {4, 4});
    moveTo("SpeedButton1", {6, 6});
    release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(narrow(wynik()), "Tak");
}

TEST_F(Clicks, AfterASpeedButtonEnterClicksThePushButtonThatKeptTheFocus) {
    setOperands(u"3", u"2");
    click("Button15");
    EXPECT_EQ(narrow(wynik()), "9");
    click("SpeedButton2");
    EXPECT_EQ(narrow(wynik()), "Tak");
    EXPECT_EQ(focusName(), "Button15");
    key(VK_RETURN);
    EXPECT_EQ(narrow(wynik()), "9");
}

}  // namespace
}  // namespace kalkulator::win::testing
