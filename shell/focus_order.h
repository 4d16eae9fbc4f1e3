#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "control_table.h"

namespace shell {

// The children of the container `parent` (empty: the window) that take the
// focus, in focus order: by their tab numbers, rows of equal number in row
// order. Tab and Shift+Tab follow it, and the arrow keys move along it among
// siblings, wrapping round.
inline std::vector<const Control*> focusOrder(std::string_view parent) {
    std::vector<const Control*> rows;
    for (const Control& c : controls())
        if (c.parent == parent && c.tab >= 0) rows.push_back(&c);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Control* a, const Control* b) { return a->tab < b->tab; });
    return rows;
}

}  // namespace shell
