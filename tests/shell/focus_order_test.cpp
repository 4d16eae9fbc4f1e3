#include "focus_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> names(std::string_view parent) {
    std::vector<std::string> out;
    for (const shell::Control* c : shell::focusOrder(parent)) out.emplace_back(c->name);
    return out;
}

// The order follows the tab numbers, not the rows: Panel2 creates Button24
// before Button23 but numbers it first, and Skladnik3, created after
// Button16, comes after it. Speed buttons and labels never take the focus.
TEST(FocusOrder, FollowsTheTabNumbersAmongSiblings) {
    const std::vector<std::string> window = names("");
    const std::vector<std::string> start(window.begin(), window.begin() + 4);
    EXPECT_EQ(start, (std::vector<std::string>{"Button1", "Skladnik1", "Skladnik2", "Button2"}));
    const auto at = [&](const char* name) { return std::find(window.begin(), window.end(), name); };
    // The sibling that follows in the order; empty when there is none.
    const auto next = [&](const char* name) {
        auto it = at(name);
        return it == window.end() || ++it == window.end() ? std::string() : *it;
    };
    EXPECT_EQ(next("Button16"), "Skladnik3");
    EXPECT_EQ(next("Panel1"), "GroupBox2");
    EXPECT_EQ(at("Label1"), window.end());
    EXPECT_EQ(names("Panel1"), (std::vector<std::string>{"Panel2", "Panel3"}));
    EXPECT_EQ(names("Panel2"), (std::vector<std::string>{"Button24", "Button23"}));
    EXPECT_EQ(names("Panel3"), (std::vector<std::string>{"Button25", "Button26"}));
    EXPECT_TRUE(names("GroupBox2").empty());
    EXPECT_TRUE(names("Button1").empty());
}

}  // namespace
