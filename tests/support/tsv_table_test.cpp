// The tests' table reader: fields to the letter, comments, line numbers,
// and a clear failure for a table of the wrong shape; then the keyboard
// table read on it.
#include "tsv_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "keyboard_table.h"

namespace kalkulator::tsv {
namespace {

Table readText(const std::string& text, Shape shape = {}) {
    std::istringstream in(text);
    return read(in, "t.tsv", shape);
}

KeyboardDesign keyboardOfText(const std::string& text) {
    std::istringstream in(text);
    return keyboardOf(read(in, "keyboard.tsv"));
}

// What reading says of a table it refuses.
template <typename Reading>
std::string failureOf(Reading reading) {
    try {
        reading();
    } catch (const Error& e) {
        return e.what();
    }
    return "no failure";
}

using Fields = std::vector<std::string>;

TEST(TsvTable, TakesEveryFieldToTheLetter) {
    const struct {
        const char* line;
        Fields fields;
    } cases[] = {
        {"a\tb", {"a", "b"}},
        {"Button1\t2,5\t4\t\ttext\t6,5", {"Button1", "2,5", "4", "", "text", "6,5"}},
        {"\ta", {"", "a"}},
        {"a\t", {"a", ""}},
        {"\t\t", {"", "", ""}},
        {" a \t b", {" a ", " b"}},
        // No quoting and no escapes: the golden tables' own escapes reach
        // calc-eval as written.
        {"\"a\tb\"", {"\"a", "b\""}},
        {"x\\ty\t\\\\", {"x\\ty", "\\\\"}},
        {"a\t#b", {"a", "#b"}},
        {"a\rb", {"a\rb"}},
        {"a\tb\r", {"a", "b"}},
        {"Pole równoległoboku\t×", {"Pole równoległoboku", "×"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Table table = readText(std::string(c.line) + "\n");
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0].fields, c.fields);
    }
}

TEST(TsvTable, SkipsCommentsAndEmptyLinesAndKeepsTheFilesLineNumbers) {
    const std::string text = "# about\n\nname\tvalue\n# more\nx\t1\n\r\ny\t\n";
    const Table table = readText(text, {.columns = 2, .header = true});
    EXPECT_EQ(table.header, (Fields{"name", "value"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].line, 5);
    EXPECT_EQ(table.rows[0].fields, (Fields{"x", "1"}));
    EXPECT_EQ(table.rows[1].line, 7);
    EXPECT_EQ(table.rows[1].fields, (Fields{"y", ""}));
    EXPECT_EQ(table.where(table.rows[1]), "t.tsv:7");

    // The last line needs no line feed.
    const Table unended = readText("a\tb\nc\td", {.columns = 2});
    ASSERT_EQ(unended.rows.size(), 2u);
    EXPECT_EQ(unended.rows[1].fields, (Fields{"c", "d"}));
}

// A table's settings stand in comment lines ("#separator<TAB>,"); kept, they
// come in their place among the rows and are held to no column count.
TEST(TsvTable, KeepsCommentsAsRowsWhenAsked) {
    const Table table = readText("# header\n#separator\t,\na\tb\tc\n#separator\t.\n",
                                 {.columns = 3, .keepComments = true});
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_TRUE(table.rows[0].isComment());
    EXPECT_EQ(table.rows[1].fields, (Fields{"#separator", ","}));
    EXPECT_EQ(table.rows[1].line, 2);
    EXPECT_FALSE(table.rows[2].isComment());
    EXPECT_EQ(table.rows[3].fields, (Fields{"#separator", "."}));
}

TEST(TsvTable, ARowOfTheWrongShapeFailsNamingTheFileAndLine) {
    const struct {
        const char* text;
        Shape shape;
        const char* failure;
    } cases[] = {
        {"# c\na\tb\tc\na\tb\n", {.columns = 3}, "t.tsv:3: 2 fields where the table has 3: a\tb"},
        {"a\tb\tc\td\n", {.columns = 3}, "t.tsv:1: 4 fields where the table has 3: a\tb\tc\td"},
        // A stray tab at the end is one field more.
        {"a\tb\tc\t\r\n", {.columns = 3}, "t.tsv:1: 4 fields where the table has 3: a\tb\tc\t"},
        {"h1\th2\na\tb\tc\n",
         {.columns = 3, .header = true},
         "t.tsv:1: 2 fields where the table has 3: h1\th2"},
        {"", {.header = true}, "t.tsv: no header row"},
        {"# only a comment\n\n", {.columns = 2, .header = true}, "t.tsv: no header row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(failureOf([&] { readText(c.text, c.shape); }), c.failure);
    }
}

TEST(TsvTable, ReadsAFileByItsPathAndNamesAMissingOne) {
    // In the build folder, by the build machine's path, as the suites name
    // their tables.
    const std::string path = KALKULATOR_SCRATCH_DIR "/tsv_table_test.tsv";
    {
        std::ofstream out(path, std::ios::binary);
        ASSERT_TRUE(out) << path;
        out << "# a table\r\nname\tcaption\r\nButton1\tSumuj\r\n";
    }
    const Table table = read(path, {.columns = 2, .header = true});
    std::remove(path.c_str());
    EXPECT_EQ(table.name, path);
    EXPECT_EQ(table.header, (Fields{"name", "caption"}));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].fields, (Fields{"Button1", "Sumuj"}));
    EXPECT_EQ(table.rows[0].line, 3);

    EXPECT_EQ(failureOf([&] { read(path); }), path + ": cannot open the table");
}

// The keyboard table's lines as both windows' tests take them, and the
// lines it refuses.
TEST(KeyboardTable, ReadsTheTabOrderAndBothKindsOfArrowMoveInOrder) {
    const KeyboardDesign k = keyboardOfText(
        "# a keyboard\n"
        "tab\tButton1\n"
        "arrow\tButton1\tDown\tButton2\n"
        "tab\tSkladnik1\n"
        "container\tGroupBox2\tLeft\tPanel1\n"
        "arrow\tButton2\tUp\tButton1\n");
    EXPECT_EQ(k.tabOrder, (std::vector<std::string>{"Button1", "Skladnik1"}));
    EXPECT_EQ(k.arrows, (std::vector<ArrowMove>{{"Button1", "Down", "Button2"},
                                                {"Button2", "Up", "Button1"}}));
    EXPECT_EQ(k.containers, (std::vector<ArrowMove>{{"GroupBox2", "Left", "Panel1"}}));
}

TEST(KeyboardTable, RefusesALineOfNoKindItKnowsAndATableWithoutTabsOrArrows) {
    const std::string valid = "tab\tButton1\narrow\tButton1\tRight\tButton2\n";
    const std::string line3 = "keyboard.tsv:3: not a line of the keyboard table";
    const struct {
        std::string text;
        std::string failure;
    } cases[] = {
        {valid + "tab\tButton1\tButton2\n", line3},
        {valid + "tab\n", line3},
        {valid + "arrow\tButton1\tPageUp\tButton2\n", line3},  // only the four arrow keys
        {valid + "arrow\tButton1\tleft\tButton2\n", line3},    // names as written
        {valid + "arrow\tButton1\tLeft\n", line3},
        {valid + "container\tPanel1\tUp\tPanel2\tPanel3\n", line3},
        {valid + "Tab\tButton1\n", line3},
        {valid + "shift-tab\tButton1\n", line3},
        {"arrow\tButton1\tRight\tButton2\n", "keyboard.tsv: no tab order"},
        {"# nothing but comments\n", "keyboard.tsv: no tab order"},
        {"tab\tButton1\ncontainer\tPanel1\tUp\tPanel2\n", "keyboard.tsv: no arrow moves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(failureOf([&] { keyboardOfText(c.text); }), c.failure);
    }
}

}  // namespace
}  // namespace kalkulator::tsv
