/*
 * Checks how an error message is made ready to be shown: a full stop is added where it is due, a
 * long report is shortened around an ellipsis, and for some boxes long runs are broken into lines.
 * The limits appear only through the cases, which sit just below and just above them. Lengths are
 * counted in UTF-16 units unless a comment says otherwise.
 */
#include "report_text.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The last character decides by its code. The full stop is U+002E, so a slash (U+002F), a digit or
// a letter gets one, while a comma, a hyphen, a closing parenthesis or a space, all lower, does
// not. The application error text differs here: it adds a stop after a parenthesis.
TEST(ReportText, AddsAFullStopOnlyAfterCodesAboveIt) {
    const struct {
        std::u16string_view message, shown;
    } cases[] = {
        {u"Floating point overflow", u"Floating point overflow."},
        {u"'2,5' is not a valid integer value", u"'2,5' is not a valid integer value."},
        {u"Ends in a stop.", u"Ends in a stop."},
        {u"", u""},
        {u"Ends in a comma,", u"Ends in a comma,"},
        {u"Ends in a hyphen-", u"Ends in a hyphen-"},
        {u"Ends in a parenthesis)", u"Ends in a parenthesis)"},
        {u"Ends in a space ", u"Ends in a space "},
        {u"Ends in a slash/", u"Ends in a slash/."},
        {u"Ends in a digit 0", u"Ends in a digit 0."},
        {u"Kończy się na ą", u"Kończy się na ą."},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::reportText(c.message), c.shown);
}

}  // namespace

namespace {

// Repeats a piece of any length, so the result has n times its units: 400 surrogate pairs are 800
// units.
std::u16string times(std::u16string_view piece, int n) {
    std::u16string s;
    for (int i = 0; i < n; ++i) s += piece;
    return s;
}

// The pieces one after another (appended, so GCC 12 sees no insert to warn about).
std::u16string join(std::initializer_list<std::u16string_view> pieces) {
    std::u16string s;
    for (std::u16string_view p : pieces) s += p;
    return s;
}

// A long report is cut to its start and its end around one ellipsis, never
// inside a line break of two units or a surrogate pair.
TEST(ShownReport, KeepsTheStartAndTheEndOfALongReport) {
    const std::u16string pair = u"\U0001D7CF";
    // Up to 601 units stay whole; 602 become 300, the ellipsis and 300. In the pair case the 300th
    // unit would be the first half of a pair, so the start stops at 299. A hundred short lines are
    // only 200 units, yet they are cut as well, to seven line breaks on each side. CR LF counts as
    // one break, and so does U+2028.
    const struct {
        const char* what;
        std::u16string report, shown;
    } cases[] = {
        {"short", u"Floating point overflow.", u"Floating point overflow."},
        {"empty", u"", u""},
        {"just short enough", times(u"a", 601), times(u"a", 601)},
        {"long", times(u"a", 602), join({times(u"a", 300), u"\u2026", times(u"a", 300)})},
        {"a pair at the cut", join({u"a", times(pair, 400)}),
         join({u"a", times(pair, 149), u"\u2026", times(pair, 150)})},
        {"many lines", times(u"l\n", 100), join({times(u"l\n", 7), u"l\u2026", times(u"l\n", 7)})},
        {"many CR LF lines", times(u"l\r\n", 100),
         join({times(u"l\r\n", 7), u"l\u2026", times(u"l\r\n", 7)})},
        {"line separators", times(u"l\u2028", 100),
         join({times(u"l\u2028", 7), u"l\u2026", times(u"l\u2028", 7)})},
        {"eight lines fit", times(u"l\n", 8), times(u"l\n", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string shown = shell::shownReport(c.report);
        // The sizes are compared separately because the check below prints only true or false, not
        // two long texts.
        EXPECT_EQ(shown.size(), c.shown.size());
        EXPECT_TRUE(shown == c.shown);
    }
}

// For a box that cannot break a word: no line longer than its limit, the
// text otherwise as shownReport gives it.
TEST(ShownReportInLines, BreaksRunsLongerThanALine) {
    const std::u16string pair = u"\U0001D7CF";
    // The limit of 64 applies to a run without a space or line break, so 60 digits, a space and 70
    // digits break only after the 64th of the second run. In the last case 602 digits are first
    // cut to 300 on each side. The start fills four lines and leaves 44 digits; with the ellipsis
    // and 19 from the end they make 64, and the other 281 give four lines and 25.
    const struct {
        const char* what;
        std::u16string report, shown;
    } cases[] = {
        {"short words", u"'12 345' is not a valid integer value.",
         u"'12 345' is not a valid integer value."},
        {"one line's worth", times(u"7", 64), times(u"7", 64)},
        {"one more", times(u"7", 65), join({times(u"7", 64), u"\n7"})},
        {"runs begin again at a space", join({times(u"7", 60), u" ", times(u"7", 70)}),
         join({times(u"7", 60), u" ", times(u"7", 64), u"\n", times(u"7", 6)})},
        {"and at a line break", join({times(u"7", 60), u"\r\n", times(u"7", 64)}),
         join({times(u"7", 60), u"\r\n", times(u"7", 64)})},
        {"a pair at the limit", join({times(u"7", 63), pair, u"7"}),
         join({times(u"7", 63), pair, u"\n7"})},
        {"cut, then broken", times(u"7", 602),
         join({times(u"7", 64), u"\n", times(u"7", 64), u"\n",     times(u"7", 64), u"\n",
               times(u"7", 64), u"\n", times(u"7", 44), u"\u2026", times(u"7", 19), u"\n",
               times(u"7", 64), u"\n", times(u"7", 64), u"\n",     times(u"7", 64), u"\n",
               times(u"7", 64), u"\n", times(u"7", 25)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::u16string shown = shell::shownReportInLines(c.report);
        EXPECT_EQ(shown.size(), c.shown.size());
        EXPECT_TRUE(shown == c.shown);
    }
}

}  // namespace
