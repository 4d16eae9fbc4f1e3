/*
 * Checks how the decimal separator is chosen from a UTF-8 string, from UTF-16 text and, outside
 * Windows, from the locale named in the environment. A reported separator is taken only if it is
 * exactly one 16-bit character, and a full stop stands in otherwise.
 */
#include "decimal_separator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#endif

namespace {

TEST(DecimalSeparator, FallsBackToAFullStop) {
    EXPECT_EQ(calc::decimalSeparatorFrom(","), u',');
    EXPECT_EQ(calc::decimalSeparatorFrom("."), u'.');
    EXPECT_EQ(calc::decimalSeparatorFrom("\xD9\xAB"), u'\u066B');  // Arabic decimal separator
    EXPECT_EQ(calc::decimalSeparatorFrom(",,"), u'.');
    EXPECT_EQ(calc::decimalSeparatorFrom(""), u'.');
    EXPECT_EQ(calc::decimalSeparatorFrom(nullptr), u'.');
    // A lone FF byte is never valid UTF-8, so there is no character to take.
    EXPECT_EQ(calc::decimalSeparatorFrom("\xFF"), u'.');
    EXPECT_EQ(calc::decimalSeparatorFrom("\xF0\x9F\x98\x80"), u'.');  // outside 16 bits
}

TEST(DecimalSeparator, TakesOnlyOneWholeUtf16Character) {
    // Each half of a surrogate pair has length one yet is no character, so a check of the length
    // alone would wrongly pass D83D or DE00.
    const struct {
        std::u16string_view reported;
        char16_t separator;
    } cases[] = {
        {u",", u','},           {u".", u'.'},
        {u"\u066B", u'\u066B'}, {u"", u'.'},
        {u",,", u'.'},          {u"abc", u'.'},
        {u"\xA0", u'\xA0'},     {u"\xD83D", u'.'},
        {u"\xDE00", u'.'},      {u"\xD83D\xDE00", u'.'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc::decimalSeparatorFromUtf16(c.reported), c.separator)
            << "length " << c.reported.size();
}

#ifndef _WIN32
// Reads the environment afresh on each call, without the global C locale.
TEST(DecimalSeparator, FollowsTheEnvironmentWhileRunning) {
    // A C library may accept the name without the locale's data (Emscripten's
    // gives every locale the full stop).
    const locale_t polish =
        newlocale(LC_NUMERIC_MASK, "pl_PL.UTF-8", static_cast<locale_t>(nullptr));
    if (polish == static_cast<locale_t>(nullptr))
        GTEST_SKIP() << "pl_PL.UTF-8 is not generated on this machine";
    // The comparison is finished before freelocale, as the string belongs to the locale and may
    // not outlive it.
    const bool polishComma = std::string_view(nl_langinfo_l(RADIXCHAR, polish)) == ",";
    freelocale(polish);
    if (!polishComma) GTEST_SKIP() << "this C library has no Polish number format";
    const char* before = std::setlocale(LC_NUMERIC, nullptr);
    // LC_ALL outranks LC_NUMERIC and LANG, so the result does not depend on the machine's own
    // settings.
    setenv("LC_ALL", "pl_PL.UTF-8", 1);
    EXPECT_EQ(calc::localeDecimalSeparator(), u',');
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(calc::localeDecimalSeparator(), u'.');
    setenv("LC_ALL", "no_such_locale", 1);
    EXPECT_EQ(calc::localeDecimalSeparator(), u'.');
    unsetenv("LC_ALL");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), before);
}
#endif

}  // namespace
