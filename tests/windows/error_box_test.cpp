// An error escaping a command ("Potęga" lets its errors out) is caught in
// the window procedure and shown in the stop box: captioned with the title,
// one OK button, the message with its full stop, the application's windows
// disabled while it is open; afterwards Wynik keeps its text, the window is
// active again with the focus where it was, and the next command works.
#include "box_watcher.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

struct BoxCase {
    std::u16string_view base, exponent;
    std::u16string_view message;
};

constexpr BoxCase kBoxes[] = {
    {u"10", u"400", u"Floating point overflow."},
    {u"abc", u"2", u"'abc' is not a valid integer value."},
    {u"2", u"", u"'' is not a valid integer value."},
    {u"2,5", u"2", u"'2,5' is not a valid integer value."},
    {u"2", u"ąę", u"'ąę' is not a valid integer value."},
};

class ErrorBox : public WindowTest {
protected:
    // Clicks "Potęga" with the mouse and answers the box; false when none came.
    bool clickPotegaAndAnswer(std::vector<HWND> watched = {}) {
        watcher = std::make_unique<BoxWatcher>(GetCurrentThreadId(), std::move(watched));
        pressAt("Button15", {5, 5});
        release();
        if (!pumpUntil([&] { return watcher->finished(); })) return false;
        return watcher->seen() && settle();
    }
    std::unique_ptr<BoxWatcher> watcher;
};

TEST_F(ErrorBox, ShowsTheMessageCaptionedWithTheTitleAndKeepsWynik) {
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(narrow(c.base) + " ^ " + narrow(c.exponent));
        setOperands(c.base, c.exponent);
        setText("Wynik", u"7");
        ASSERT_TRUE(clickPotegaAndAnswer({form->handle()}));
        const SeenBox& box = watcher->box();
        EXPECT_EQ(narrow(box.caption), "Kalkulator");
        EXPECT_EQ(narrow(box.text), narrow(c.message));
        EXPECT_TRUE(box.stopIcon);
        EXPECT_EQ(box.buttons, std::vector<std::u16string>{u"OK"});
        EXPECT_EQ(box.owner, form->handle());
        EXPECT_EQ(box.enabledWhileOpen, std::vector<bool>{false}) << "Form1 disabled while open";
        EXPECT_EQ(narrow(wynik()), "7");
        EXPECT_TRUE(IsWindowEnabled(form->handle()));
        ASSERT_TRUE(pumpUntil([&] { return GetActiveWindow() == form->handle(); }));
        EXPECT_EQ(focusName(), "Button15");
    }
    // The loop carries on: the next command works.
    setOperands(u"2", u"10");
    click("Button15");
    EXPECT_EQ(narrow(wynik()), "1024");
}

TEST_F(ErrorBox, EveryTopLevelWindowOfTheApplicationIsDisabledWhileItIsOpen) {
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 0, 0, 120, 80, nullptr, nullptr, nullptr, nullptr);
    HWND hidden = CreateWindowExW(0, L"STATIC", L"hidden window", WS_OVERLAPPEDWINDOW, 0, 0, 120,
                                  80, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(form->handle());
    ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == form->handle(); }));
    setOperands(u"10", u"400");
    ASSERT_TRUE(clickPotegaAndAnswer({form->handle(), other, hidden}));
    EXPECT_EQ(watcher->box().enabledWhileOpen, (std::vector<bool>{false, false, true}))
        << "visible ones disabled, the hidden one left alone";
    EXPECT_TRUE(IsWindowEnabled(form->handle()));
    EXPECT_TRUE(IsWindowEnabled(other));
    EXPECT_TRUE(IsWindowEnabled(hidden));
    DestroyWindow(other);
    DestroyWindow(hidden);
}

TEST_F(ErrorBox, AnEmptyTitleGivesAnEmptyCaption) {
    Form1Settings settings = testSettings();
    settings.title = u"";
    recreate(std::move(settings));
    setOperands(u"10", u"400");
    ASSERT_TRUE(clickPotegaAndAnswer());
    EXPECT_EQ(narrow(watcher->box().caption), "");
    EXPECT_EQ(narrow(watcher->box().text), "Floating point overflow.");
}

TEST_F(ErrorBox, EnterOnPotegaOpensItAndTheFocusComesBackForTheNextEnter) {
    setOperands(u"10", u"400");
    focus("Button15");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        BoxWatcher box(GetCurrentThreadId());
        sendKey(VK_RETURN);
        ASSERT_TRUE(pumpUntil([&] { return box.finished(); }));
        EXPECT_TRUE(box.seen());
        ASSERT_TRUE(settle());
        EXPECT_EQ(focusName(), "Button15");
    }
}

TEST_F(ErrorBox, AHeldMouseCaptureIsCancelledBeforeTheBoxOpens) {
    setOperands(u"10", u"400");
    focus("Button15");
    pressAt("SpeedButton1", {4, 4});
    ASSERT_TRUE(settle());
    ASSERT_EQ(GetCapture(), control("SpeedButton1"));
    BoxWatcher box(GetCurrentThreadId());
    sendKey(VK_RETURN);
    ASSERT_TRUE(pumpUntil([&] { return box.finished(); }));
    EXPECT_TRUE(box.seen());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SendMessageW(control("SpeedButton1"), BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    // The release that follows is no click.
    setText("Wynik", u"kept");
    release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(narrow(wynik()), "kept");
}

}  // namespace
}  // namespace kalkulator::win::testing
