// What reaches the window from another program, the way an assistive client
// acts on it: messages sent from another thread (as across processes) that
// set a field's value or press a button. Wynik takes text only from the
// commands; while the error box is open Form1 refuses every such action;
// each new result is signalled as a value change of Wynik.
#include <algorithm>
#include <atomic>
#include <thread>

#include "box_watcher.h"
#include "wide_text.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

// Sends a message from a thread of its own and waits for its answer while
// this thread goes on delivering messages to the window.
LRESULT sendFromOutside(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                        const WindowTest& test) {
    std::atomic<bool> answered{false};
    LRESULT result = 0;
    std::thread client([&] {
        result = SendMessageW(window, message, wParam, lParam);
        answered = true;
    });
    const bool done = test.pumpUntil([&] { return answered.load(); });
    client.join();
    EXPECT_TRUE(done);
    return result;
}

void putOnClipboard(HWND owner, std::wstring_view text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* chars = static_cast<wchar_t*>(GlobalLock(memory));
    text.copy(chars, text.size());
    chars[text.size()] = L'\0';
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

using AssistiveInput = WindowTest;

TEST_F(AssistiveInput, WynikRefusesEveryWayOfWritingIntoIt) {
    setOperands(u"3", u"4");
    click("Button1");
    ASSERT_EQ(narrow(wynik()), "7");
    const std::wstring typed = L"123";
    putOnClipboard(form->handle(), typed);
    HWND w = control("Wynik");
    const struct {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } kWrites[] = {
        {"WM_SETTEXT", WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str())},
        {"EM_REPLACESEL", EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str())},
        {"WM_PASTE", WM_PASTE, 0, 0},
        {"WM_CUT", WM_CUT, 0, 0},
        {"WM_CLEAR", WM_CLEAR, 0, 0},
        {"EM_SETREADONLY off, then a typed character", EM_SETREADONLY, FALSE, 0},
        {"WM_CHAR", WM_CHAR, L'5', 0},
        {"WM_UNDO", WM_UNDO, 0, 0},
    };
    for (const auto& write : kWrites) {
        SCOPED_TRACE(write.what);
        SendMessageW(w, EM_SETSEL, 0, -1);
        sendFromOutside(w, write.message, write.wParam, write.lParam, *this);
        EXPECT_EQ(narrow(wynik()), "7");
        EXPECT_TRUE(GetWindowLongW(w, GWL_STYLE) & ES_READONLY);
    }
    // The commands still write it.
    click("Button2");
    EXPECT_EQ(narrow(wynik()), "12");
}

TEST_F(AssistiveInput, WhileTheErrorBoxIsOpenFormRefusesEveryAction) {
    setOperands(u"3", u"4");
    click("Button1");
    ASSERT_EQ(narrow(wynik()), "7");
    setOperands(u"x", u"4");
    const std::wstring other = L"9";
    HWND sumuj = control("Button1"), two = control("SpeedButton1"), first = control("Skladnik1");
    BoxWatcher watcher(GetCurrentThreadId(), {form->handle()}, [&] {
        // From the watcher's thread, as a client in another process would.
        SendMessageW(sumuj, BM_CLICK, 0, 0);
        SendMessageW(two, BM_CLICK, 0, 0);
        SendMessageW(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()));
        SendMessageW(first, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(other.c_str()));
    });
    pressAt("Button15", {5, 5});
    release();
    ASSERT_TRUE(pumpUntil([&] { return watcher.finished(); }));
    ASSERT_TRUE(watcher.seen());
    EXPECT_EQ(watcher.box().enabledWhileOpen, std::vector<bool>{false});
    ASSERT_TRUE(settle());
    EXPECT_EQ(narrow(wynik()), "7") << "no command ran while the box was open";
    EXPECT_EQ(narrow(text("Skladnik1")), "x") << "the field kept what the user typed";
    // Once it is closed, the same actions work again.
    sendFromOutside(sumuj, BM_CLICK, 0, 0, *this);
    EXPECT_EQ(narrow(wynik()), "0");
    sendFromOutside(first, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(other.c_str()), *this);
    EXPECT_EQ(narrow(text("Skladnik1")), "9");
}

// The value-change events Wynik raised, recorded by an out-of-context hook
// as a screen reader's would be.
std::vector<HWND> gChanged;
void CALLBACK recordChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                           DWORD) {
    if (object == OBJID_CLIENT && child == CHILDID_SELF) gChanged.push_back(window);
}

TEST_F(AssistiveInput, EachResultIsSignalledAsAValueChangeOfWynik) {
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, recordChange,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    HWND w = control("Wynik");
    const auto changesOfWynik = [&] { return std::count(gChanged.begin(), gChanged.end(), w); };
    setOperands(u"2,5", u"4");
    // The same text twice in a row is a new result too, and said again.
    for (const char* button : {"Button1", "Button2", "SpeedButton1", "SpeedButton1", "Button1"}) {
        SCOPED_TRACE(button);
        gChanged.clear();
        click(button);
        EXPECT_TRUE(pumpUntil([&] { return changesOfWynik() >= 1; }));
    }
    UnhookWinEvent(hook);
}

}  // namespace
}  // namespace kalkulator::win::testing
