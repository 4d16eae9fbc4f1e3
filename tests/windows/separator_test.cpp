// The decimal separator: read when the window is made and again when the
// system announces a change of its regional settings ("intl"), then used by
// both directions of every command.
#include "window_fixture.h"

namespace kalkulator::win::testing {
namespace {

class Separator : public WindowTest {
protected:
    void SetUp() override {
        Form1Settings settings = testSettings();
        settings.decimalSeparator = [this] { return separator; };
        recreate(std::move(settings));
    }
    char16_t separator = u',';
};

void announce(HWND window, const wchar_t* area) {
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area));
}

TEST_F(Separator, IsReadAgainWhenTheRegionalSettingsChange) {
    setOperands(u"2,5", u"4");
    click("Button1");
    EXPECT_EQ(narrow(wynik()), "6,5");

    separator = u'.';
    announce(form->handle(), L"Policy");
    click("Button1");
    EXPECT_EQ(narrow(wynik()), "6,5") << "another area changed: the separator stays";
    EXPECT_EQ(form->decimalSeparator(), u',');

    announce(form->handle(), L"intl");
    EXPECT_EQ(form->decimalSeparator(), u'.');
    click("Button1");
    EXPECT_EQ(narrow(wynik()), "0") << "'2,5' no longer reads: the sum's failure gives 0";
    setOperands(u"2.5", u"4");
    click("Button1");
    EXPECT_EQ(narrow(wynik()), "6.5");
    click("Button10");
    EXPECT_EQ(narrow(wynik()), "0.3125 B");
}

TEST_F(Separator, AnAnnouncementWithoutAnAreaChangesNothing) {
    separator = u'.';
    SendMessageW(form->handle(), WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(form->decimalSeparator(), u',');
}

}  // namespace
}  // namespace kalkulator::win::testing
