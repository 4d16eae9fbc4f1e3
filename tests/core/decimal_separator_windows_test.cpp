// The Windows reading of the decimal separator: named locales, the user's own
// settings as Windows (or Wine, from LANG) gives them, and a user's custom
// separator of more than one character.
#include <gtest/gtest.h>
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <string>

#include "decimal_separator.h"
#include "users_decimal_separator.h"
#include "utf16.h"

namespace {

TEST(WindowsDecimalSeparator, NamedLocales) {
    const struct {
        const wchar_t* locale;
        char16_t separator;
    } cases[] = {
        {L"pl-PL", u','}, {L"en-US", u'.'},          {L"de-DE", u','},
        {L"ja-JP", u'.'}, {L"no-such-locale", u'.'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::decimalSeparatorOfLocale(c.locale), c.separator)
            << calc::toUtf8(reinterpret_cast<const char16_t*>(c.locale));
}

// ctest runs this with LANG set and the separator it must give in
// KALKULATOR_EXPECTED_SEPARATOR.
TEST(WindowsDecimalSeparator, UserSettings) {
    const char* expected = std::getenv("KALKULATOR_EXPECTED_SEPARATOR");
    if (expected == nullptr) GTEST_SKIP() << "no KALKULATOR_EXPECTED_SEPARATOR given";
    EXPECT_EQ(calc::localeDecimalSeparator(), calc::decimalSeparatorFrom(expected));
    EXPECT_EQ(calc::localeDecimalSeparator(), calc::decimalSeparatorOfLocale(nullptr));
}

// A custom separator in the user's regional settings, put back afterwards.
class CustomSeparator : public testing::Test {
protected:
    test_support::UsersDecimalSeparator users_;
};

TEST_F(CustomSeparator, OnlyOneCharacterIsTaken) {
    const struct {
        const wchar_t* custom;
        char16_t separator;
    } cases[] = {
        {L",", u','}, {L".", u'.'}, {L"\u066B", u'\u066B'}, {L"::", u'.'}, {L"abc", u'.'},
    };
    for (const auto& c : cases) {
        const std::string name = calc::toUtf8(reinterpret_cast<const char16_t*>(c.custom));
        ASSERT_TRUE(users_.set(c.custom)) << name;
        EXPECT_EQ(calc::localeDecimalSeparator(), c.separator) << name;
    }
}

}  // namespace
