#include "application_title.h"

#include <gtest/gtest.h>

#include "utf16.h"

namespace {

TEST(ApplicationTitle, FromTheExecutableFileName) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"RORARARE.EXE", u"Rorarare"},
        {u"rorarare.stary.exe", u"rorarare"},
        {u"Moje Rorarare.exe", u"Moje rorarare"},
        {u".rorarare", u""},
        {u".ukryty", u""},
        {u".", u""},
        {u"", u""},
        {u"/usr/bin/kalkulator", u"kalkulator"},
        {u"/opt/My.Tools/KALK", u"Kalk"},  // only the last path part counts
        {u"/usr/bin/", u""},
        {u"K", u"K"},
        {u"kALKULATOR", u"kalkulator"},  // the first character keeps its case
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(shell::applicationTitle(path), title) << calc::toUtf8(path);
}

// Windows reports its paths with backslashes, and either separator may
// appear in one path; a backslash in a Linux file name is cut there too.
TEST(ApplicationTitle, CutsAtTheLastSeparatorOfEitherKind) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"C:\\Program Files\\Kalkulator\\KALKULATOR.EXE", u"Kalkulator"},
        {u"C:\\Moje.Programy\\RORARARE.EXE", u"Rorarare"},
        {u"C:/Users\\Ala/Pulpit\\Moje Rorarare.exe", u"Moje rorarare"},
        {u"C:\\Users/Ala\\rorarare.stary.exe", u"rorarare"},
        {u"\\\\serwer\\udzial\\.ukryty", u""},
        {u"D:\\", u""},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(shell::applicationTitle(path), title) << calc::toUtf8(path);
}

TEST(ApplicationTitle, LowersLettersOfLatinGreekAndCyrillicScripts) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"/home/u/ŻÓŁW.bin", u"Żółw"},
        {u"ZAŻÓŁĆ GĘŚLĄ JAŹŃ", u"Zażółć gęślą jaźń"},
        {u"ÀÉÎÕÜÝÞ×Ø", u"Àéîõüýþ×ø"},  // the multiplication sign has no case
        {u"AŸİĲŒŊ", u"Aÿiĳœŋ"},
        {u"ĸĹĽŇŹŽſ", u"ĸĺľňźžſ"},  // letters without a capital stay
        {u"ΆΈΉΊΌΎΏΑΣΩΪΫ", u"Άέήίόύώασωϊϋ"},
        {u"ЖЁЉЏАЯ", u"Жёљџая"},
        {u"ǄẞＡ😀", u"ǄẞＡ😀"},  // outside those scripts: unchanged
        {u"AB12-_ CD", u"Ab12-_ cd"},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(shell::applicationTitle(path), title) << calc::toUtf8(path);
}

}  // namespace
