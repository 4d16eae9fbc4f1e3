// In a high-contrast theme the system's own colours hold: the window sets
// none of the classic ones.
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

class HighContrast : public WindowTest {
protected:
    void SetUp() override {
        Form1Settings settings = testSettings();
        // The lambda reads `on` at each call, so a test can switch the theme under an open window
        // by changing the member.
        settings.highContrast = [this] { return on; };
        recreate(std::move(settings));
    }
    bool on = true;
};

TEST_F(HighContrast, TheSystemColoursHold) {
    const std::pair<const char*, int> surfaces[] = {
        {"Skladnik1", COLOR_WINDOW}, {"Wynik", COLOR_3DFACE},     {"Label4", COLOR_3DFACE},
        {"Panel2", COLOR_3DFACE},    {"GroupBox1", COLOR_3DFACE},
    };
    // The expected values come from GetSysColor at run time, so the test does not depend on which
    // colours the current theme has.
    for (auto [name, system] : surfaces) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dominantColour(control(name)), GetSysColor(system));
    }
    EXPECT_EQ(dominantColour(form->handle()), GetSysColor(COLOR_3DFACE));
}

TEST_F(HighContrast, TheClassicColoursComeBackWhenItIsTurnedOff) {
    on = false;
    // Changing `on` tells the window nothing by itself; this is the message Windows sends when the
    // setting changes. SendMessageW returns once the window has handled it, so the colours can be
    // read right after.
    SendMessageW(form->handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    EXPECT_EQ(dominantColour(control("Skladnik1")), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(dominantColour(form->handle()), RGB(0x3A, 0x6E, 0xA5));
    on = true;
    SendMessageW(form->handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    EXPECT_EQ(dominantColour(form->handle()), GetSysColor(COLOR_3DFACE));
}

}  // namespace
}  // namespace kalkulator::win::testing
