#include "report_text.h"

#include <gtest/gtest.h>

namespace {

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
