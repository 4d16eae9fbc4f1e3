// The keyboard as the window's design says: the focus starts on "Sumuj",
// Tab and Shift+Tab walk the whole window in its order, the arrows move
// among a push button's siblings, Space and plain Enter click the focused
// push button, Enter in a field and Esc click nothing.
#include <map>
#include <string>
#include <vector>

#include "keyboard_table.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

// The designed keyboard (tests/data/keyboard.tsv): the tab order, and where
// each arrow key moves the focus from a control.
struct Arrow {
    std::string from;
    WORD key;
    std::string keyName;
    std::string to;
};
struct Design {
    std::vector<std::string> tabOrder;
    std::vector<Arrow> arrows;      // from push buttons
    std::vector<Arrow> containers;  // from group boxes and panels
};

const Design& designedKeyboard() {
    static const Design design = [] {
        const tsv::KeyboardDesign designed = tsv::keyboardOf(tsv::read(KALKULATOR_KEYBOARD_TSV));
        const std::map<std::string, WORD> keys = {
            {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN}};
        const auto arrows = [&keys](const std::vector<tsv::ArrowMove>& moves) {
            std::vector<Arrow> out;
            for (const tsv::ArrowMove& m : moves)
                out.push_back({m.from, keys.at(m.key), m.key, m.to});
            return out;
        };
        return Design{designed.tabOrder, arrows(designed.arrows), arrows(designed.containers)};
    }();
    return design;
}

using Keyboard = WindowTest;

TEST_F(Keyboard, FocusStartsOnSumuj) {
    EXPECT_EQ(focusName(), "Button1");
    ASSERT_FALSE(designedKeyboard().tabOrder.empty());
    EXPECT_EQ(designedKeyboard().tabOrder.front(), "Button1");
}

TEST_F(Keyboard, TabWalksTheWholeWindowInItsOrderAndWrapsRound) {
    const std::vector<std::string>& kTabOrder = designedKeyboard().tabOrder;
    ASSERT_FALSE(kTabOrder.empty());
    std::vector<std::string> seen{focusName()};
    for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
        key(VK_TAB);
        seen.push_back(focusName());
    }
    std::vector<std::string> expected = kTabOrder;
    expected.push_back("Button1");
    EXPECT_EQ(seen, expected);
}

TEST_F(Keyboard, ShiftTabWalksItBackwards) {
    const std::vector<std::string>& kTabOrder = designedKeyboard().tabOrder;
    ASSERT_FALSE(kTabOrder.empty());
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < kTabOrder.size(); ++i) {
        key(VK_TAB, kShift);
        seen.push_back(focusName());
    }
    std::vector<std::string> expected(kTabOrder.rbegin(), kTabOrder.rend());
    EXPECT_EQ(seen, expected);
}

// Among the children of the same parent in their focus order, wrapping round;
// group boxes and panels count, being able to hold the focus.
TEST_F(Keyboard, ArrowsMoveAmongTheSiblings) {
    for (const Arrow& a : designedKeyboard().arrows) {
        SCOPED_TRACE(a.from + " " + a.keyName + " " + a.to);
        focus(a.from);
        ASSERT_EQ(focusName(), a.from);
        key(a.key);
        EXPECT_EQ(focusName(), a.to);
    }
}

// Arrows move the focus on from a push button only: a group box or panel
// that holds the focus keeps it (the Qt window and the page move it on).
TEST_F(Keyboard, ArrowsLeaveTheFocusOnAContainer) {
    ASSERT_FALSE(designedKeyboard().containers.empty());
    for (const Arrow& a : designedKeyboard().containers) {
        SCOPED_TRACE(a.from + " " + a.keyName);
        focus(a.from);
        ASSERT_EQ(focusName(), a.from);
        key(a.key);
        EXPECT_EQ(focusName(), a.from);
    }
}

TEST_F(Keyboard, ArrowsInAFieldMoveTheCaret) {
    setText("Skladnik1", u"12345");
    focus("Skladnik1");
    SendMessageW(control("Skladnik1"), EM_SETSEL, 5, 5);
    key(VK_LEFT);
    key(VK_LEFT);
    DWORD start = 0, end = 0;
    SendMessageW(control("Skladnik1"), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(focusName(), "Skladnik1");
    EXPECT_EQ(start, 3u);
    key(VK_DOWN);
    EXPECT_EQ(focusName(), "Skladnik1");
}

struct KeyCase {
    const char* focus;
    WORD key;
    unsigned modifiers;
    bool clicks;
};

constexpr KeyCase kKeys[] = {
    {"Button1", VK_SPACE, kNoModifier, true},     {"Button1", VK_RETURN, kNoModifier, true},
    {"Button1", VK_RETURN, kShift, false},        {"Button1", VK_RETURN, kControl, false},
    {"Button1", VK_RETURN, kAlt, false},          {"Button1", VK_ESCAPE, kNoModifier, false},
    {"Skladnik2", VK_RETURN, kNoModifier, false}, {"Skladnik1", VK_ESCAPE, kNoModifier, false},
    {"Wynik", VK_RETURN, kNoModifier, false},
};

TEST_F(Keyboard, SpaceAndPlainEnterClickTheFocusedButtonAndNothingElseClicks) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(std::string(c.focus) + " key " + std::to_string(c.key) + " modifiers " +
                     std::to_string(c.modifiers));
        setOperands(u"2,5", u"4");
        setText("Wynik", u"");
        focus(c.focus);
        key(c.key, c.modifiers);
        EXPECT_EQ(narrow(wynik()), c.clicks ? "6,5" : "");
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_EQ(narrow(text("Skladnik2")), "4") << "the field's text is kept";
    }
}

TEST_F(Keyboard, EnterClicksEachPushButtonOnceWhereverItSits) {
    for (const char* name : {"Button8", "Button23", "Button26", "Button22"}) {
        SCOPED_TRACE(name);
        setOperands(u"2", u"3");
        setText("Wynik", u"");
        focus(name);
        key(VK_RETURN);
        EXPECT_FALSE(wynik().empty());
        const std::u16string once = wynik();
        setText("Wynik", u"");
        key(VK_SPACE);
        EXPECT_EQ(narrow(wynik()), narrow(once));
    }
}

TEST_F(Keyboard, WynikCannotBeTypedIntoButItsTextCanBeSelectedAndCopied) {
    setOperands(u"2,5", u"4");
    click("Button1");
    focus("Wynik");
    key('7');
    key(VK_BACK);
    EXPECT_EQ(narrow(wynik()), "6,5");
    key('A', kControl);
    DWORD start = 0, end = 0;
    SendMessageW(control("Wynik"), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    if (end == start) SendMessageW(control("Wynik"), EM_SETSEL, 0, -1);  // older Wine: no Ctrl+A
    key('C', kControl);
    ASSERT_TRUE(OpenClipboard(form->handle()));
    const auto data = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
    ASSERT_NE(data, nullptr);
    const std::u16string copied(reinterpret_cast<const char16_t*>(data));
    GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
    CloseClipboard();
    EXPECT_EQ(narrow(copied), "6,5");
}

TEST_F(Keyboard, FocusComesBackToItsControlWhenTheWindowIsActivatedAgain) {
    focus("Button20");
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 100, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == other; }));
    SetForegroundWindow(form->handle());
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == form->handle(); }));
    EXPECT_EQ(focusName(), "Button20");
    DestroyWindow(other);
}

}  // namespace
}  // namespace kalkulator::win::testing
