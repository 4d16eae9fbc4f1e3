// The shell's control table against the window's designed control table
// (tests/data/form1_controls.tsv), its command bindings and its texts for
// assistive technology.
#include "control_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "classic_colours.h"
#include "name_difference.h"
#include "tsv_table.h"
#include "utf16.h"

namespace {

namespace tsv = kalkulator::tsv;
using shell::Colour;
using shell::Kind;

// One line of the designed table. Every field stays text, numbers too, because a column may hold a
// word in place of a value: "fit" for a width, "-" for no tab place, colour or font. The tests
// turn the shell's values into text and compare that.
struct Designed {
    std::string name, cls, parent, left, top, width, height, caption, tab, colour, font;
};

// Reads the design file in its own row order, which the creation order test relies on. The eleven
// columns go to the members of Designed by position alone, and all are strings, so a column moved
// in the file or a member moved in the struct still compiles and puts values under the wrong
// names.
std::vector<Designed> designedControls() {
    const tsv::Table table = tsv::read(KALKULATOR_CONTROLS_TSV, {.columns = 11, .header = true});
    std::vector<Designed> rows;
    for (const tsv::Row& f : table.rows)
        rows.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]});
    return rows;
}

// The designed table names the Qt classes; each stands for one kind.
const std::map<std::string, Kind> kKindOfClass = {
    {"QLabel", Kind::Label},   {"QPushButton", Kind::Button}, {"QToolButton", Kind::SpeedButton},
    {"QLineEdit", Kind::Edit}, {"QFrame", Kind::Panel},       {"QGroupBox", Kind::GroupBox},
};

// Writes a colour as the design file does, in lower case with red first: 0x3a, 0x6e, 0xa5 becomes
// "#3a6ea5". That is seven characters, and the eighth place in the buffer is for the terminating
// zero.
std::string hex(shell::Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

std::string utf8(std::u16string_view s) { return calc::toUtf8(s); }

// Compares the two lists of names first and each control's values after that. The loop uses one
// index for both lists, so the names must agree in number and order before it starts; otherwise it
// could read past the shorter list or compare unrelated controls.
TEST(ControlRows, HoldsTheDesignedControlsInCreationOrder) {
    const std::vector<Designed> designed = designedControls();
    std::vector<std::string> tableNames, rowNames;
    for (const Designed& d : designed) tableNames.push_back(d.name);
    for (const shell::Control& c : shell::controls()) rowNames.emplace_back(c.name);
    ASSERT_EQ(tsv::nameDifference(tableNames, rowNames), "") << KALKULATOR_CONTROLS_TSV;
    for (std::size_t i = 0; i < designed.size(); ++i) {
        const Designed& d = designed[i];
        const shell::Control& row = shell::controls()[i];
        SCOPED_TRACE(d.name);
        EXPECT_EQ(row.name, d.name);
        // Checked before the lookup below, where at() would throw for a class the map does not
        // know.
        ASSERT_TRUE(kKindOfClass.count(d.cls)) << d.cls;
        EXPECT_EQ(row.kind, kKindOfClass.at(d.cls));
        // The design names the window as the parent of its direct children, while the shell's rows
        // leave that parent empty.
        EXPECT_EQ(row.parent, d.parent == "Form1" ? "" : d.parent);
        EXPECT_EQ(std::to_string(row.left), d.left);
        EXPECT_EQ(std::to_string(row.top), d.top);
        // A "fit" label takes its size from its text, so the design has no numbers to compare and
        // the row must not carry the fixed size option. Only labels may be designed this way.
        if (d.width == "fit") {
            EXPECT_EQ(row.kind, Kind::Label);
            EXPECT_FALSE(row.options & shell::kFixedSize);
        } else {
            EXPECT_EQ(std::to_string(row.width), d.width);
            EXPECT_EQ(std::to_string(row.height), d.height);
            // The reverse of the case above: a label with designed numbers must carry the option.
            // For other kinds it is not looked at here; the options test further down covers them.
            if (row.kind == Kind::Label) {
                EXPECT_TRUE(row.options & shell::kFixedSize);
            }
        }
        EXPECT_EQ(utf8(row.caption), d.caption);
        // The designed table lists a speed button's place in the tab order
        // as none: it never takes the focus.
        EXPECT_EQ(row.tab < 0 ? "-" : std::to_string(row.tab), d.tab);
        EXPECT_EQ(row.colour == Colour::Default ? "-" : hex(shell::classicColour(row.colour)),
                  d.colour);
        // A font is one field in the design, with family, pixel size, weight and colour joined by
        // slashes, as in "MS Sans Serif/11/normal/#000000". A row without a font of its own has a
        // null pointer, which the design writes as "-".
        if (d.font == "-") {
            EXPECT_EQ(row.font, nullptr);
        } else {
            ASSERT_NE(row.font, nullptr);
            const shell::Font& f = *row.font;
            EXPECT_EQ(std::string(f.family) + '/' + std::to_string(f.pixelSize) + '/' +
                          (f.bold ? "bold" : "normal") + '/' + hex(shell::classicColour(f.colour)),
                      d.font);
        }
    }
}

// Walks the rows once and remembers those already passed, so a parent is found only if its row
// comes earlier. Places are relative to the parent, or to the window's client area when there is
// none, so left plus width must not exceed the width of whatever holds the control.
TEST(ControlRows, ParentsComeBeforeTheirChildrenAndHoldThem) {
    std::map<std::string_view, const shell::Control*> seen;
    for (const shell::Control& row : shell::controls()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_FALSE(seen.count(row.name)) << "name used twice";
        if (!row.parent.empty()) {
            ASSERT_TRUE(seen.count(row.parent)) << "parent not created before";
            const shell::Control& parent = *seen.at(row.parent);
            EXPECT_TRUE(parent.kind == Kind::Panel || parent.kind == Kind::GroupBox);
            EXPECT_LE(row.left + row.width, parent.width);
            EXPECT_LE(row.top + row.height, parent.height);
        } else {
            EXPECT_LE(row.left + row.width, shell::kForm1.clientWidth);
            EXPECT_LE(row.top + row.height, shell::kForm1.clientHeight);
        }
        // Entered last, so that a row naming itself as its parent fails the lookup above.
        seen[row.name] = &row;
    }
}

// The window is an object of its own, kForm1, apart from the control rows, so its designed values
// are written out here instead of being read from the design file.
TEST(ControlRows, TheWindowHasItsDesignedCaptionPlaceSizeFontAndColour) {
    const shell::Window& w = shell::kForm1;
    EXPECT_EQ(w.name, "Form1");
    EXPECT_EQ(w.caption, u"Form1");
    EXPECT_EQ(w.left, 296);
    EXPECT_EQ(w.top, 306);
    EXPECT_EQ(w.clientWidth, 688);
    EXPECT_EQ(w.clientHeight, 427);
    EXPECT_EQ(hex(shell::classicColour(w.colour)), "#3a6ea5");
    ASSERT_NE(w.font, nullptr);
    EXPECT_EQ(w.font->family, "MS Sans Serif");
    EXPECT_EQ(w.font->pixelSize, 11);
    EXPECT_FALSE(w.font->bold);
    EXPECT_EQ(hex(shell::classicColour(w.font->colour)), "#000000");
}

// Lists the controls that have an option; the rest must have none. The whole value is compared,
// not single bits, so an extra option on a listed control fails as well.
TEST(ControlRows, OptionsSitOnTheControlsThatUseThem) {
    const std::map<std::string_view, std::uint8_t> designed = {
        {"Label4", shell::kFixedSize},
        {"Label7", shell::kFixedSize | shell::kWordWrap},
        {"Label8", shell::kFixedSize | shell::kWordWrap},
        {"Button22", shell::kWordWrap},  // "Pole równoległoboku" on two lines
        {"Wynik", shell::kReadOnly},
    };
    for (const shell::Control& row : shell::controls()) {
        SCOPED_TRACE(std::string(row.name));
        const auto it = designed.find(row.name);
        EXPECT_EQ(row.options, it == designed.end() ? std::uint8_t{shell::kNone} : it->second);
    }
}

// Ties the colour names to fixed values. Blue, "#0000ff", also shows whether red and blue have
// been swapped, which white or black could not.
TEST(ClassicColours, HaveTheirClassicValues) {
    const std::pair<Colour, const char*> cases[] = {
        {Colour::clBackground, "#3a6ea5"},
        {Colour::clWindowText, "#000000"},
        {Colour::clBtnFace, "#d4d0c8"},
        {Colour::clGradientActiveCaption, "#a6caf0"},
        {Colour::clGradientInactiveCaption, "#c0c0c0"},
        {Colour::clBlue, "#0000ff"},
        {Colour::clWhite, "#ffffff"},
    };
    for (const auto& [colour, value] : cases)
        EXPECT_EQ(hex(shell::classicColour(colour)), value) << value;
}

// Every button and speed button runs the command of its own name, every
// command has exactly one button, and nothing else runs a command.
TEST(CommandBinding, EachButtonRunsTheCommandOfItsName) {
    // Holds addresses, not names: a row must point at the element of calc::kCommands itself, since
    // a copy of a command would be missed by the last loop.
    std::set<const calc::Command*> bound;
    for (const shell::Control& row : shell::controls()) {
        SCOPED_TRACE(std::string(row.name));
        const bool isButton = row.kind == Kind::Button || row.kind == Kind::SpeedButton;
        if (!isButton) {
            EXPECT_EQ(row.command, nullptr);
            continue;
        }
        ASSERT_NE(row.command, nullptr);
        EXPECT_EQ(row.command->button, row.name);
        // Holds in both directions: a speed button must run a command whose answer is a verdict,
        // and a plain button must not.
        EXPECT_EQ(row.kind == Kind::SpeedButton, row.command->shape() == calc::Shape::Verdict);
        EXPECT_TRUE(bound.insert(row.command).second) << "two buttons run one command";
    }
    // The rows have shown that no command is used twice; this pass finds a command that no row
    // uses.
    for (const calc::Command& command : calc::kCommands)
        EXPECT_TRUE(bound.count(&command)) << command.button << " has no button";
}

// The static assertions make the compiler do the lookup and fix three places in the command array,
// such as Button23 at index 22. Reordering calc::kCommands so that these move stops the test from
// compiling. The two checks that follow make sure the name leads to the right routine too.
TEST(CommandBinding, IsFoundByNameWhileCompiling) {
    static_assert(&shell::command("Button1") == &calc::kCommands[0]);
    static_assert(&shell::command("Button23") == &calc::kCommands[22]);
    static_assert(&shell::command("SpeedButton9") == &calc::kCommands[34]);
    EXPECT_EQ(shell::command("Button20").routineName, "PoleTrapezu");
    EXPECT_EQ(shell::command("SpeedButton1").routineName, "PodzielnePrzez2");
}

TEST(AccessibleText, EveryControlIsNamedAndEachFieldByItsLabel) {
    const std::map<std::string_view, std::string_view> buddies = {
        {"Label1", "Skladnik1"},
        {"Label2", "Skladnik2"},
        {"Label3", "Skladnik3"},
        {"Label4", "Wynik"},
    };
    // Maps the accessible name of each button to its control, to find two buttons that would be
    // announced alike.
    std::map<std::u16string_view, std::string_view> buttonNamed;
    for (const shell::Control& row : shell::controls()) {
        SCOPED_TRACE(std::string(row.name));
        const shell::Accessible& a = row.accessible;
        EXPECT_FALSE(a.name.empty());
        const auto buddy = buddies.find(row.name);
        // Controls that are not in the list must have no buddy, so a stray link from another label
        // or from a button fails here.
        EXPECT_EQ(a.buddy, buddy == buddies.end() ? "" : buddy->second);
        // What a button computes is told beside its name.
        if (row.command) {
            EXPECT_FALSE(a.description.empty());
            // When the name is taken, emplace leaves the first entry in place and returns it, so
            // the message can tell which earlier button has it.
            const auto [other, fresh] = buttonNamed.emplace(a.name, row.name);
            EXPECT_TRUE(fresh) << "the same name as " << other->second;
        }
    }
}

// Voice control users say what they see: a control's name begins with its
// caption, and a field is named by the caption of its label; what the
// control does is in the description.
TEST(AccessibleText, NamesBeginWithWhatIsOnTheScreen) {
    // Turns the link round, from label to field into field to caption. This takes a pass of its
    // own because a field's row may come before the row of its label.
    std::map<std::string_view, std::u16string_view> labelCaption;
    for (const shell::Control& row : shell::controls())
        if (!row.accessible.buddy.empty()) labelCaption[row.accessible.buddy] = row.caption;
    // One entry for each labelled field. If two of the four labels pointed at the same field, the
    // later caption would replace the earlier one and only three would remain.
    ASSERT_EQ(labelCaption.size(), 4u);
    for (const shell::Control& row : shell::controls()) {
        SCOPED_TRACE(std::string(row.name));
        const std::u16string_view name = row.accessible.name;
        // A control without a caption passes, since every text begins with the empty one.
        EXPECT_TRUE(name.starts_with(row.caption))
            << utf8(name) << " does not begin with " << utf8(row.caption);
        // A field is held to more than a matching beginning: its name must equal the label's
        // caption.
        if (const auto label = labelCaption.find(row.name); label != labelCaption.end()) {
            EXPECT_EQ(utf8(name), utf8(label->second)) << "named by its label";
        }
    }
}

// Samples of the exact wording, one or more from each group of controls. Label5 shows that a plain
// label may go without a description.
TEST(AccessibleText, SaysWhatFieldsHoldAndButtonsCompute) {
    const struct {
        std::string_view control;
        std::u16string_view name, description;
    } cases[] = {
        {"Skladnik1", u"Liczba1",
         u"Pierwsza liczba; obliczenia na jednej liczbie czytają tylko ją"},
        {"Skladnik3", u"Liczba3", u"Trzecia liczba: wysokość trapezu"},
        {"Wynik", u"Wynik", u"Wynik ostatniego obliczenia, tylko do odczytu"},
        {"Button5", u"TB na GB", u"Terabajty na gigabajty: Liczba 1 × 1024"},
        {"Button20", u"Pole trapezu",
         u"Pole trapezu: (Liczba 1 + Liczba 2) × Liczba 3 ÷ 2 (podstawy, wysokość)"},
        {"Button23", u"Oblicz ciężar na Ziemi", u"Ciężar w N: masa Liczba 1 (kg) × 10"},
        {"Button25", u"Oblicz ciężar na księżycu", u"Ciężar w N: masa Liczba 1 (kg) × 10 ÷ 6"},
        {"SpeedButton9", u"10", u"Czy Liczba 1 jest podzielna przez 10? Wynik: Tak, Nie albo Błąd"},
        {"Label5", u"Podaj masę (kg)", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control));
        const shell::Control* row = nullptr;
        // The pointer stays null when no row has the name, and the assertion below then ends the
        // test before it is used.
        for (const shell::Control& r : shell::controls())
            if (r.name == c.control) row = &r;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(utf8(row->accessible.name), utf8(c.name));
        EXPECT_EQ(utf8(row->accessible.description), utf8(c.description));
    }
}

}  // namespace
