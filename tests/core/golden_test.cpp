// Runs the golden command tables of tests/data through calc-eval's own line
// evaluation. A table line is BUTTON, OP1, OP2, OP3, KIND, RESULT; a line
// "#separator<TAB>C" sets the decimal separator for the lines after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "batch_eval.h"
#include "command_table.h"
#include "fp_environment.h"
#include "tsv_table.h"

namespace {

namespace tsv = kalkulator::tsv;

// The "#separator" lines are kept: they are the tables' settings.
constexpr tsv::Shape kGolden{.columns = 6, .keepComments = true};

void runTable(const std::string& path) {
    const tsv::Table table = tsv::read(path, kGolden);
    char16_t separator = u'.';
    int rows = 0;
    for (const tsv::Row& r : table.rows) {
        if (r[0] == "#separator") {
            ASSERT_TRUE(r.size() == 2 && r[1].size() == 1)
                << table.where(r) << ": #separator takes one character";
            separator = static_cast<char16_t>(r[1][0]);
            continue;
        }
        if (r.isComment()) continue;
        SCOPED_TRACE(table.where(r) + ": " + r[0] + " " + r[1] + " " + r[2] + " " + r[3]);
        std::string output, problem;
        ASSERT_TRUE(tools::evaluateLine(r[0] + '\t' + r[1] + '\t' + r[2] + '\t' + r[3], separator,
                                        output, problem))
            << problem;
        EXPECT_EQ(output, r[4] + '\t' + r[5]);
        EXPECT_TRUE(calc::floatingPointEnvironmentClean());
        ++rows;
    }
    EXPECT_GT(rows, 0) << path << " holds no cases";
}

class GoldenTable : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTable, EveryLineGivesItsText) {
    calc::setFloatingPointEnvironment();
    runTable((std::filesystem::path(KALKULATOR_TEST_DATA) / GetParam()).string());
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
        const tsv::Table table = tsv::read(entry.path().string(), kGolden);
        for (const tsv::Row& r : table.rows)
            if (!r.isComment()) ++rows[r[0]];
    }
    ASSERT_GT(tables, 0) << "no golden tables in " << KALKULATOR_TEST_DATA;
    for (const calc::Command& c : calc::kCommands)
        EXPECT_GT(rows[std::string(c.button)], 0) << "no golden row for " << c.button;
    for (const auto& [button, count] : rows)
        EXPECT_NE(calc::findCommand(button), nullptr)
            << count << " golden rows for no command: " << button;
}

}  // namespace
