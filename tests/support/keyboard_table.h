#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tsv_table.h"

// The keyboard as designed (tests/data/keyboard.tsv), read alike for every
// window's tests; each maps the key names to its own key codes.
namespace kalkulator::tsv {

struct ArrowMove {
    std::string from;
    std::string key;  // Left, Right, Up or Down
    std::string to;
    bool operator==(const ArrowMove&) const = default;
};

struct KeyboardDesign {
    std::vector<std::string> tabOrder;  // from the control the focus starts on
    std::vector<ArrowMove> arrows;      // from push buttons
    std::vector<ArrowMove> containers;  // from group boxes and panels holding the focus
};

// The table's lines are "tab NAME", "arrow FROM KEY TO" and "container FROM
// KEY TO"; any other line, or a table without a tab order or arrow moves,
// throws tsv::Error.
inline KeyboardDesign keyboardOf(const Table& table) {
    const auto isKey = [](std::string_view k) {
        return k == "Left" || k == "Right" || k == "Up" || k == "Down";
    };
    KeyboardDesign design;
    for (const Row& r : table.rows) {
        if (r[0] == "tab" && r.size() == 2) {
            design.tabOrder.push_back(r[1]);
        } else if ((r[0] == "arrow" || r[0] == "container") && r.size() == 4 && isKey(r[2])) {
            (r[0] == "arrow" ? design.arrows : design.containers).push_back({r[1], r[2], r[3]});
        } else {
            throw Error(table.where(r) + ": not a line of the keyboard table");
        }
    }
    if (design.tabOrder.empty()) throw Error(table.name + ": no tab order");
    if (design.arrows.empty()) throw Error(table.name + ": no arrow moves");
    return design;
}

}  // namespace kalkulator::tsv
