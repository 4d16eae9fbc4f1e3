// Runs the golden command tables of tests/data through calc-eval's own line
// evaluation. A table line is BUTTON, OP1, OP2, OP3, KIND, RESULT; a line
// "#separator<TAB>C" sets the decimal separator for the lines after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "batch_eval.h"
#include "command_table.h"
#include "fp_environment.h"

namespace {

std::size_t nthTab(const std::string& line, int n) {
    std::size_t pos = std::string::npos;
    for (int i = 0; i < n; ++i) {
        pos = line.find('\t', pos + 1);
        if (pos == std::string::npos) return pos;
    }
    return pos;
}

void runTable(const std::filesystem::path& path) {
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    char16_t separator = u'.';
    std::string line;
    int lineNumber = 0;
    int rows = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.rfind("#separator\t", 0) == 0) {
            separator = static_cast<char16_t>(line.back());
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        const std::size_t split = nthTab(line, 4);
        ASSERT_NE(split, std::string::npos) << path << ":" << lineNumber << " needs six fields";
        SCOPED_TRACE(path.filename().string() + ":" + std::to_string(lineNumber) + ": " + line);
        std::string output, problem;
        ASSERT_TRUE(tools::evaluateLine(line.substr(0, split), separator, output, problem))
            << problem;
        EXPECT_EQ(output, line.substr(split + 1));
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
        ++rows;
    }
    EXPECT_GT(rows, 0) << path << " holds no cases";
}

class GoldenTable : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTable, EveryLineGivesItsText) {
    calc::setFloatingPointEnvironment();
    runTable(std::filesystem::path(KALKULATOR_TEST_DATA) / GetParam());
}

INSTANTIATE_TEST_SUITE_P(Commands, GoldenTable,
                         testing::Values("commands_comma.tsv", "commands_point.tsv"),
                         [](const testing::TestParamInfo<std::string>& table) {
                             return table.param.substr(0, table.param.find('.'));
                         });

// Every command is pinned by golden rows: a command added without them (or
// a table that loses them) fails here, not later in a port that answers it
// differently.
TEST(GoldenTables, HoldRowsForEveryCommandAndForNoOther) {
    std::map<std::string, int> rows;
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KALKULATOR_TEST_DATA)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("commands_") || !name.ends_with(".tsv")) continue;
        ++tables;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] != '#') ++rows[line.substr(0, line.find('\t'))];
    }
    ASSERT_GT(tables, 0) << "no golden tables in " << KALKULATOR_TEST_DATA;
    for (const calc::Command& c : calc::kCommands)
        EXPECT_GT(rows[std::string(c.button)], 0) << "no golden row for " << c.button;
    for (const auto& [button, count] : rows)
        EXPECT_NE(calc::findCommand(button), nullptr)
            << count << " golden rows for no command: " << button;
}

}  // namespace
