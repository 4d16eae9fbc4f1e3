// Start-up: the title from the program's file name, the "Application
// Error" box and exit code 1 when the window cannot be made, the icon.
#include "windows/start_up.h"

#include "application_title.h"
#include "box_watcher.h"
#include "errors.h"
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

struct TitleCase {
    std::u16string_view path;
    std::u16string_view title;
};

// The rows show the rules together. The name starts after the last slash of either kind, so dots
// in a folder's name don't count, and ends at its first dot: "rorarare.stary.exe" gives
// "rorarare", ".ukryty.exe" gives nothing. The first letter stays as it is and the rest become
// small, Polish letters included: "ŻÓŁW" gives "Żółw", while "x" stays "x".
constexpr TitleCase kTitles[] = {
    {u"C:\\Program Files\\Kalkulator\\Kalkulator.exe", u"Kalkulator"},
    {u"C:\\gry\\RORARARE.EXE", u"Rorarare"},
    {u"D:\\rorarare.stary.exe", u"rorarare"},
    {u"C:\\Moje Rorarare.exe", u"Moje rorarare"},
    {u"C:\\programy\\.ukryty.exe", u""},
    {u"C:\\katalog.z.kropką\\KALK", u"Kalk"},
    {u"Z:/home/uczeń/KALKULATOR.EXE", u"Kalkulator"},
    {u"C:\\ŻÓŁW.EXE", u"Żółw"},
    {u"C:\\x.exe", u"x"},
    {u"C:\\a\\", u""},
};

TEST(Title, FollowsTheThreeRules) {
    for (const TitleCase& c : kTitles) {
        SCOPED_TRACE(narrow(c.path));
        EXPECT_EQ(narrow(shell::applicationTitle(c.path)), narrow(c.title));
    }
}

TEST(Title, ComesFromThisProgramsOwnFileName) {
    const std::u16string path = moduleFileName();
    // The title expected below follows from the test program's own name, so a renamed program
    // stops here with its path in the message.
    ASSERT_TRUE(path.ends_with(u"windows_window_tests.exe")) << narrow(path);
    EXPECT_EQ(narrow(applicationSettings().title), "windows_window_tests");
}

struct StartUpErrorCase {
    std::function<void()> fail;
    std::string kind, message;
};

// Two hexadecimal digits for each byte of a pointer.
constexpr std::size_t kAddressDigits = 2 * sizeof(void*);

TEST(StartUp, AFailureWhileTheWindowIsMadeShowsTheApplicationErrorBoxAndEndsWithOne) {
    // The last two rows hold the edge cases: an empty message stays empty, and "no window" gains a
    // full stop, while messages that already end in one don't get a second.
    const StartUpErrorCase cases[] = {
        {[] { throw calc::EOverflow(); }, "EOverflow", "Floating point overflow."},
        {[] { throw calc::EConvertError(u"Zła liczba."); }, "EConvertError", "Zła liczba."},
        {[] { throw calc::Exception(u""); }, "Exception", ""},
        {[] { throw std::runtime_error("no window"); }, "std::runtime_error", "no window."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The box holds this thread until it goes, so the watcher must be in place before
        // runApplication is called.
        BoxWatcher watcher(GetCurrentThreadId());
        // The return type is written out because the only return is nullptr, from which no
        // unique_ptr would be deduced. That return isn't reached, as each case throws first.
        const int code = runApplication(SW_SHOWNORMAL, [&]() -> std::unique_ptr<TForm1> {
            c.fail();
            return nullptr;
        });
        EXPECT_EQ(code, 1);
        while (!watcher.finished()) Sleep(1);  // it saw the box go; only its thread is left
        ASSERT_TRUE(watcher.seen());
        EXPECT_EQ(narrow(watcher.box().caption), "Application Error");
        EXPECT_TRUE(watcher.box().stopIcon);
        EXPECT_EQ(watcher.box().buttons, std::vector<std::u16string>{u"OK"});
        const std::string text = narrow(watcher.box().text);
        const std::string head = "Exception " + c.kind + " in module windows_window_tests.exe at ";
        // Must stop on failure: the substr calls below count from the end of this head and would
        // throw on a text shorter than it.
        ASSERT_TRUE(text.starts_with(head)) << text;
        // The address has the digits of a pointer: 16 on 64-bit Windows, 8 on 32-bit.
        const std::string address = text.substr(head.size(), kAddressDigits);
        // The address can differ from run to run, so only its form is checked: capital hexadecimal
        // digits, padded to full width.
        EXPECT_EQ(address.find_first_not_of("0123456789ABCDEF"), std::string::npos) << address;
        EXPECT_EQ(text.substr(head.size() + kAddressDigits), ".\r\n" + c.message + "\r\n");
    }
}

TEST(StartUp, TheWindowShowsMaximizedOrMinimizedOnlyWhenAskedElseNormally) {
    // Only two requests pass through unchanged. SW_HIDE, for one, becomes SW_SHOWNORMAL, so the
    // program can't start without a visible window.
    const std::pair<int, int> cases[] = {
        {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED}, {SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
        {SW_SHOWNORMAL, SW_SHOWNORMAL},       {SW_SHOWDEFAULT, SW_SHOWNORMAL},
        {SW_SHOWMINIMIZED, SW_SHOWNORMAL},    {SW_HIDE, SW_SHOWNORMAL},
        {SW_SHOWNOACTIVATE, SW_SHOWNORMAL},
    };
    for (auto [requested, shown] : cases) {
        SCOPED_TRACE(requested);
        EXPECT_EQ(initialShowState(requested), shown);
    }
}

TEST(StartUp, ClosingTheMainWindowEndsTheLoopWithCodeZero) {
    bool closed = false;
    const int code = runApplication(SW_SHOWNORMAL, [&] {
        // These settings have endsApplication true; with the fixture's usual ones, closing the
        // form would not end the loop.
        Form1Settings settings = WindowTest::testSettingsForStartUp();
        auto form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), std::move(settings));
        // Posted, not sent: the message waits in the queue until the loop runs. Sent, it would
        // close the window before runApplication had received the form.
        PostMessageW(form->handle(), WM_CLOSE, 0, 0);
        closed = true;
        return form;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(code, 0);
}

TEST(StartUp, TheWindowClassCarriesTheIconResourceWhenTheProgramHasOne) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    // Finds the class only because main registers the classes before any test runs.
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), TForm1::kClassName, &c));
    if (!FindResourceW(GetModuleHandleW(nullptr), L"MAINICON", RT_GROUP_ICON))
        GTEST_SKIP() << "built without the resources";
    ASSERT_NE(c.hIcon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(c.hIcon, &info));
    BITMAP bitmap{};
    // A black-and-white icon has no colour bitmap, and its mask is twice the icon's height. The
    // width is right in both cases, so that is what the test compares.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXICON));
    // GetIconInfo makes new bitmaps that the caller must delete; the icon itself belongs to the
    // class and is left alone.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
}

}  // namespace
}  // namespace kalkulator::win::testing
