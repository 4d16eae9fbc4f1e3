/*
 * Checks the command table against lists written out by hand, and then how runCommand passes text
 * between a window and a command. The table tests look rows up by button name and also walk
 * kCommands itself, so they cover both the expected rows and any added ones. The run tests use
 * CountingWindow, whose counters show which fields were read and how often the result was written.
 */
#include "command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "errors.h"
#include "run_command.h"

namespace {

using calc::Field;

// What a designed command must look like: routine, arity and suffix are compared with the command
// that findCommand returns for button.
struct Row {
    const char* button;
    std::u16string_view caption;
    const char* routine;
    int arity;
    std::u16string_view suffix;
};

// The command rows as the window's designer lists them.
const Row kRows[] = {
    {"Button1", u"Sumuj", "Sumuj", 2, u""},
    {"Button2", u"Pomnóż", "Pomnoz", 2, u""},
    {"Button3", u"Odejmij", "Odejmij", 2, u""},
    {"Button4", u"Podziel", "Podziel", 2, u""},
    {"Button5", u"TB na GB", "TBnaGB", 1, u" GB"},
    {"Button6", u"GB na MB", "GBnaMB", 1, u" MB"},
    {"Button7", u"MB na KB", "MBnaKB", 1, u" KB"},
    {"Button8", u"KB na B", "KBnaB", 1, u" B"},
    {"Button9", u"B na b", "BnaBit", 1, u" b"},
    {"Button10", u"b na B", "BitNaB", 1, u" B"},
    {"Button11", u"B na KB", "BnaKB", 1, u" KB"},
    {"Button12", u"KB na MB", "KBnaMB", 1, u" MB"},
    {"Button13", u"MB na GB", "MBnaGB", 1, u" GB"},
    {"Button14", u"GB na TB", "GBnaTB", 1, u" TB"},
    {"Button15", u"Potęga", "Potega", 2, u""},
    {"Button16", u"Pierwiastek", "Pierwiastek", 1, u""},
    {"Button17", u"Pole trójkąta", "PoleTrojkata", 2, u""},
    {"Button18", u"Pole kwadratu", "PoleKwadratu", 1, u""},
    {"Button19", u"Pole prostokąta", "PoleProstokata", 2, u""},
    {"Button20", u"Pole trapezu", "PoleTrapezu", 3, u""},
    {"Button21", u"Pole rombu", "PoleRombu", 2, u""},
    {"Button22", u"Pole równoległoboku", "PoleRownolegloboku", 2, u""},
    {"Button23", u"Oblicz ciężar", "CiezarNaZiemi", 1, u"N"},
    {"Button24", u"Oblicz masę", "MasaNaZiemi", 1, u"kg"},
    {"Button25", u"Oblicz ciężar", "CiezarNaKsiezycu", 1, u"N"},
    {"Button26", u"Oblicz masę", "MasaNaKsiezycu", 1, u"kg"},
};

// Each designed row is found by its button's name with its own routine,
// fields and suffix; a row added beside them changes none of this.
TEST(CommandTable, HoldsTheDesignedRows) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.button);
        const calc::Command* c = calc::findCommand(r.button);
        // ASSERT_NE ends the whole test at a missing row, because the checks after it dereference
        // c.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->routineName, r.routine);
        EXPECT_EQ(c->arity, r.arity);
        EXPECT_EQ(c->suffix, r.suffix);
        EXPECT_EQ(c->shape(), calc::Shape::Numeric);
    }
    // The divisibility tests, by 2 to 10.
    const std::pair<const char*, const char*> verdicts[] = {
        {"SpeedButton1", "PodzielnePrzez2"},  {"SpeedButton2", "PodzielnePrzez3"},
        {"SpeedButton3", "PodzielnePrzez4"},  {"SpeedButton4", "PodzielnePrzez5"},
        {"SpeedButton5", "PodzielnePrzez6"},  {"SpeedButton6", "PodzielnePrzez7"},
        {"SpeedButton7", "PodzielnePrzez8"},  {"SpeedButton8", "PodzielnePrzez9"},
        {"SpeedButton9", "PodzielnePrzez10"},
    };
    // These commands take one operand and have the Verdict shape, unlike the Numeric rows above.
    for (const auto& [button, routine] : verdicts) {
        SCOPED_TRACE(button);
        const calc::Command* c = calc::findCommand(button);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->routineName, routine);
        EXPECT_EQ(c->arity, 1);
        EXPECT_EQ(c->shape(), calc::Shape::Verdict);
    }
}

// Holds for every row of kCommands, including those absent from the lists above. A command of
// arity 2 must name fields 0 and 1 in that order.
TEST(CommandTable, NamesEachRowOnceAndReadsTheFieldsInTheirOrder) {
    std::set<std::string_view> buttons;
    for (const calc::Command& c : calc::kCommands) {
        SCOPED_TRACE(std::string(c.button));
        // Arguments come from the fields in their own order.
        for (std::size_t i = 0; i < c.arity; ++i) EXPECT_EQ(c.fields[i], static_cast<Field>(i));
        // insert reports false for a name already in the set, which exposes a duplicate.
        EXPECT_TRUE(buttons.insert(c.button).second) << "two rows of one name";
        // Comparing addresses proves that the lookup returns this very row and not another with
        // equal contents.
        EXPECT_EQ(calc::findCommand(c.button), &c);
        EXPECT_TRUE(c.shape() == calc::Shape::Numeric || c.suffix.empty()) << "a verdict's suffix";
    }
    // Near misses must fail too: a bare prefix, a different case and a trailing space show that
    // names are matched exactly.
    for (const char* unknown : {"", "Button", "button1", "Button1 ", "Label1", "Wynik"})
        EXPECT_EQ(calc::findCommand(unknown), nullptr) << '"' << unknown << '"';
}

// A window whose fields count how often they are read.
struct CountingWindow final : calc::CommandWindow {
    std::u16string operand[3];
    // Mutable because operandText is const yet has to count. The Field value is the index, so it
    // must lie between 0 and 2.
    mutable int reads[3] = {};
    // A marker text: if it is still there after a run, nothing has replaced the result.
    std::u16string result = u"previous";
    int writes = 0;
    calc::Text operandText(Field f) const override {
        ++reads[static_cast<int>(f)];
        return operand[static_cast<int>(f)];
    }
    void setResultText(std::u16string_view text) override {
        result = text;
        ++writes;
    }
};

// Runs every command on 12, 3 and 2, so a new row has to accept these operands without throwing.
// With arity 2 the expected reads are 1, 1 and 0: a field read twice fails as surely as an unused
// field that is read.
TEST(RunCommand, ReadsOnlyTheRowsFieldsAndWritesOnce) {
    for (const calc::Command& c : calc::kCommands) {
        SCOPED_TRACE(std::string(c.button));
        CountingWindow w;
        w.operand[0] = u"12";
        w.operand[1] = u"3";
        w.operand[2] = u"2";
        calc::runCommand(c, w, u',');
        for (int f = 0; f < 3; ++f) EXPECT_EQ(w.reads[f], f < c.arity ? 1 : 0) << "field " << f;
        EXPECT_EQ(w.writes, 1);
    }
}

// The operand "2,5" makes Button15 throw EConvertError, and the result must keep its old text, so
// runCommand may write only once the answer is complete. The second field is still read once: its
// text is fetched before the error escapes.
TEST(RunCommand, LeavesTheResultAloneWhenAnErrorEscapes) {
    CountingWindow w;
    w.operand[0] = u"2,5";
    w.operand[1] = u"2";
    EXPECT_THROW(calc::runCommand(*calc::findCommand("Button15"), w, u','), calc::EConvertError);
    EXPECT_EQ(w.result, u"previous");
    EXPECT_EQ(w.writes, 0);
    // The exponent text is not looked at once the base has failed.
    EXPECT_EQ(w.reads[1], 1);
}

}  // namespace
