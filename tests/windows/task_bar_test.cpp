// The application's window: it carries the title in the task bar and owns
// Form1, which keeps its caption and goes with the program's minimized
// state; activating or closing the application's window reaches Form1.
#include "application_window.h"
#include "wide_text.h"
#include "window_fixture.h"
#include "windows/start_up.h"

namespace kalkulator::win::testing {
namespace {

// Works out from styles and ownership whether the task bar would list a window: it must be visible
// and either ask for an entry with WS_EX_APPWINDOW or be an unowned window that isn't a tool
// window. An owned Form1 without that style therefore gets none.
bool inTaskBar(HWND w) {
    const LONG ex = GetWindowLongW(w, GWL_EXSTYLE);
    return IsWindowVisible(w) &&
           ((ex & WS_EX_APPWINDOW) || (!GetWindow(w, GW_OWNER) && !(ex & WS_EX_TOOLWINDOW)));
}

class TaskBar : public WindowTest {
protected:
    // Leaves out the base SetUp, which would first make a Form1 without an owner. The order
    // matters: the application's window must exist before its handle can become the owner in the
    // settings, and Form1 must exist before setMainWindow can be given its handle.
    void SetUp() override {
        application = std::make_unique<ApplicationWindow>(GetModuleHandleW(nullptr), u"Rorarare");
        Form1Settings settings = testSettings();
        settings.title = u"Rorarare";
        settings.owner = application->handle();
        ShowWindow(application->handle(), SW_SHOWNOACTIVATE);
        recreate(std::move(settings));
        application->setMainWindow(form->handle());
    }
    void TearDown() override {
        // The base parks Form1 before its owner is put away.
        WindowTest::TearDown();
        // Parked with its Form1, which it owns.
        static auto* kept = new std::vector<std::unique_ptr<ApplicationWindow>>;
        // Destroying an owner also destroys the windows it owns, so letting it go here would take
        // the parked Form1's window along. The vector is never deleted and keeps both until the
        // process ends.
        kept->push_back(std::move(application));
    }
    HWND app() const { return application->handle(); }
    std::unique_ptr<ApplicationWindow> application;
};

TEST_F(TaskBar, TheApplicationsWindowCarriesTheTitleAndOwnsForm1) {
    EXPECT_EQ(narrow(windowText(app())), "Rorarare");
    EXPECT_EQ(narrow(windowText(form->handle())), "Form1");
    EXPECT_TRUE(inTaskBar(app()));
    EXPECT_FALSE(inTaskBar(form->handle())) << "Form1 has an entry of its own";
    EXPECT_EQ(GetWindow(form->handle(), GW_OWNER), app());
    // Its entry shows the program's icon, and nothing of it shows on screen.
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), ApplicationWindow::kClassName, &c));
    WNDCLASSEXW formClass{};
    formClass.cbSize = sizeof formClass;
    ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), TForm1::kClassName, &formClass));
    // The handles are compared, not the pictures: both classes must share one icon.
    EXPECT_EQ(c.hIcon, formClass.hIcon);
    RECT r;
    GetWindowRect(app(), &r);
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_TRUE(GetWindowLongW(app(), GWL_STYLE) & WS_SYSMENU) << "a window menu for its entry";
}

TEST_F(TaskBar, MinimizingForm1MinimizesTheProgramAndRestoringBringsBackItsFocus) {
    // Gives the test a known focus to find again after the restore.
    focus("Skladnik2");
    SendMessageW(form->handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(pumpUntil([&] { return IsIconic(app()) && !IsWindowVisible(form->handle()); }))
        << "iconic " << IsIconic(app()) << ", Form1 visible " << IsWindowVisible(form->handle());
    // Windows hides the owned windows of a minimized owner, so Form1 should be out of sight
    // without being iconic itself.
    EXPECT_FALSE(IsIconic(form->handle())) << "Form1 minimized on its own";
    // The task-bar entry restores the program.
    SendMessageW(app(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(pumpUntil([&] {
        return !IsIconic(app()) && IsWindowVisible(form->handle()) &&
               GetActiveWindow() == form->handle();
    })) << "Form1 visible "
        << IsWindowVisible(form->handle());
    EXPECT_EQ(focusName(), "Skladnik2");
}

TEST_F(TaskBar, ActivatingTheApplicationsWindowActivatesForm1) {
    focus("Button7");
    SetActiveWindow(app());
    ASSERT_TRUE(pumpUntil([&] { return GetActiveWindow() == form->handle(); }))
        << "active: " << narrow(windowText(GetActiveWindow()));
    EXPECT_EQ(focusName(), "Button7");
}

TEST_F(TaskBar, ClosingTheApplicationsWindowClosesForm1) {
    // Taken before the close, so that the check afterwards doesn't depend on what the form object
    // then holds.
    HWND window = form->handle();
    SendMessageW(app(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(pumpUntil([&] { return !IsWindow(window); })) << "Form1 still there";
    EXPECT_TRUE(IsWindow(app())) << "the application's window goes only when the program ends";
}

// What the started program looked like once its loop ran.
struct StartedMinimized {
    HWND app = nullptr, form = nullptr;
    bool hidden = false, restored = false, checked = false;
};
// Global because a timer procedure is given no pointer to the caller's own data.
StartedMinimized started;

void CALLBACK lookRestoreAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    // A timer repeats until it is killed, and the messages sent below could let it fire again. It
    // was set without a window, so its id alone names it.
    KillTimer(nullptr, timer);
    started.checked = true;
    // Has to be read before the restore on the next line changes it.
    started.hidden = IsIconic(started.app) && !IsWindowVisible(started.form);
    SendMessageW(started.app, WM_SYSCOMMAND, SC_RESTORE, 0);
    started.restored = !IsIconic(started.app) && IsWindowVisible(started.form);
    // Posted so that the loop closes Form1 after this callback has returned, which then lets
    // runApplication return.
    PostMessageW(started.form, WM_CLOSE, 0, 0);
}

TEST(TaskBarStartUp, StartedMinimizedTheProgramIsMinimizedAndForm1ComesBackWithIt) {
    // Made outside the factory because the form uses it as its owner for as long as the loop runs.
    ApplicationWindow application(GetModuleHandleW(nullptr), u"Kalkulator");
    const int code = runApplication(SW_SHOWMINNOACTIVE, [&] {
        Form1Settings settings = WindowTest::testSettingsForStartUp();
        settings.owner = application.handle();
        auto form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), std::move(settings));
        application.setMainWindow(form->handle());
        // Also resets the three flags to false, as the members not listed take their defaults.
        started = {application.handle(), form->handle()};
        // Runs from the message loop, once the program has shown itself.
        SetTimer(nullptr, 0, 0, lookRestoreAndClose);
        return form;
    });
    EXPECT_EQ(code, 0);
    // Stops here if the timer never fired, since the two flags below would then say nothing about
    // the program.
    ASSERT_TRUE(started.checked);
    EXPECT_TRUE(started.hidden) << "not started minimized with Form1 hidden";
    EXPECT_TRUE(started.restored) << "restoring the program did not bring Form1 back";
}

}  // namespace
}  // namespace kalkulator::win::testing
