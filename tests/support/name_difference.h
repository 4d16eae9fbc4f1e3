// What two lists of control names disagree on, for a failure message that
// names the control a test table or the code lacks instead of giving two
// counts (or two lists cut short by the test framework).
#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace kalkulator::tsv {

inline std::string nameDifference(std::vector<std::string> table, std::vector<std::string> code) {
    if (table == code) return {};
    const auto joined = [](const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    std::vector<std::string> order = table;
    std::sort(table.begin(), table.end());
    std::sort(code.begin(), code.end());
    std::vector<std::string> onlyTable, onlyCode;
    std::set_difference(table.begin(), table.end(), code.begin(), code.end(),
                        std::back_inserter(onlyTable));
    std::set_difference(code.begin(), code.end(), table.begin(), table.end(),
                        std::back_inserter(onlyCode));
    if (onlyTable.empty() && onlyCode.empty())
        return "the same names in another order: the table's is " + joined(order);
    std::string out;
    if (!onlyTable.empty()) out += "only in the table: " + joined(onlyTable);
    if (!onlyCode.empty())
        out += std::string(out.empty() ? "" : "; ") + "only in the code: " + joined(onlyCode);
    return out;
}

}  // namespace kalkulator::tsv
