/*
 * Feeds pairs of name lists to nameDifference and compares the whole message, which is empty for
 * equal lists.
 */
#include "name_difference.h"

#include <gtest/gtest.h>

namespace {

using kalkulator::tsv::nameDifference;

TEST(NameDifference, NamesWhatEachSideLacks) {
    struct Case {
        std::vector<std::string> table, code;
        std::string message;
    };
    // The last row needs the table's order from before the sorting: B, A and not A, B.
    const Case cases[] = {
        {{"Button1", "Button2"}, {"Button1", "Button2"}, ""},
        {{"Button1", "Button27", "Button2"}, {"Button1", "Button2"}, "only in the table: Button27"},
        {{"Button1"}, {"Button1", "Label9"}, "only in the code: Label9"},
        {{"A", "B"}, {"A", "C"}, "only in the table: B; only in the code: C"},
        {{"B", "A"}, {"A", "B"}, "the same names in another order: the table's is B, A"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameDifference(c.table, c.code), c.message);
}

}  // namespace
