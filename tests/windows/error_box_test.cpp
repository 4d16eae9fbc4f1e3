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

bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

// A report quoting a huge operand is shown cut, so that the box and its OK
// button stay on the screen; Ctrl+C in the box copies the whole report.
TEST_F(ErrorBox, AHugeReportIsShownCutOnTheScreenAndCopiedWhole) {
    const struct {
        const char* what;
        std::u16string base;
    } cases[] = {
        {"twenty thousand digits", std::u16string(20'000, u'7')},
        {"many short lines",
         [] {
             std::u16string s;
             for (int i = 0; i < 5'000; ++i) s += u"12\r\n";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setText("Skladnik1", c.base);
        setText("Skladnik2", u"2");
        // As the field holds it: a one-line field may drop line breaks.
        const CoreOutcome expected = coreOutcome("Button15", text("Skladnik1"), u"2", u"", u',');
        ASSERT_TRUE(expected.failed);
        const std::u16string report = expected.text + u".";
        setText("Wynik", u"7");
        watcher = std::make_unique<BoxWatcher>(GetCurrentThreadId(), std::vector<HWND>{},
                                               std::function<void()>{}, BoxWatcher::kCopy);
        pressAt("Button15", {5, 5});
        release();
        ASSERT_TRUE(pumpUntil([&] { return watcher->finished(); }));
        ASSERT_TRUE(watcher->seen());
        const SeenBox& box = watcher->box();
        EXPECT_TRUE(inside(box.frame, box.screen))
            << "box " << rectText(box.frame) << " on " << rectText(box.screen);
        EXPECT_TRUE(inside(box.okButton, box.screen)) << "OK at " << rectText(box.okButton);
        EXPECT_LT(box.text.size(), 1000u);
        EXPECT_NE(box.text.find(u'\u2026'), std::u16string::npos);
        EXPECT_EQ(box.text.substr(0, 20), report.substr(0, 20));
        EXPECT_EQ(box.copied.find(report), std::size_t{2 * 29 + 10 + 2})
            << "the whole report, after the rules and the caption";
        EXPECT_NE(box.copied.find(u"OK"), std::u16string::npos);
        EXPECT_EQ(narrow(wynik()), "7");
    }
}

}  // namespace
}  // namespace kalkulator::win::testing
