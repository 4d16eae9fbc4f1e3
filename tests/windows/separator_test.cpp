// The decimal separator: read when the window is made and again when the
// system announces a change of its regional settings ("intl"), then used by
// both directions of every command.
#include "users_decimal_separator.h"
#include "wide_text.h"
#include "window_fixture.h"
#include "windows/start_up.h"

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

// The program's own reading: the user's regional settings, changed as the
// control panel does, then announced. The setting is put back afterwards
// (removed when there was none, so that the locale's own holds again) when
// the test ends.
class SeparatorFromSettings : public WindowTest {
protected:
    void SetUp() override {
        Form1Settings settings = testSettings();
        settings.decimalSeparator = applicationSettings().decimalSeparator;
        recreate(std::move(settings));
    }
    void setUsersSeparator(const wchar_t* separator) {
        ASSERT_TRUE(users_.set(separator));
        announce(form->handle(), L"intl");
    }
    test_support::UsersDecimalSeparator users_;
};

TEST_F(SeparatorFromSettings, TheUsersOwnSeparatorHoldsOnceTheChangeIsAnnounced) {
    const struct {
        const wchar_t* setting;
        std::u16string_view a, b;
        const char* sum;
    } cases[] = {
        {L";", u"2;5", u"4", "6;5"},
        {L",", u"2,5", u"4", "6,5"},
        {L"::", u"2.5", u"4", "6.5"},  // longer than one character: the full stop
        {L".", u"0.1", u"0.2", "0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(utf16(c.setting)));
        setUsersSeparator(c.setting);
        setOperands(c.a, c.b);
        click("Button1");
        EXPECT_EQ(narrow(wynik()), c.sum);
    }
}

}  // namespace
}  // namespace kalkulator::win::testing
