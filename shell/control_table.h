/*
 * Describes the calculator's window as constant data and ties its buttons to the command table
 * while compiling. The hand-written rows hold no command; bindCommands copies them, looks each
 * button up by name and fills in the pointer, and the bound copy is what controls() hands to a
 * front-end. A second check runs the other way, from commands to buttons, so the pairing is one to
 * one. At run time a click goes from its control row through commandPlace to an index into the
 * handlers. A container's row stands before those of its children, so a single walk finds each
 * parent already created.
 */
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "command_buttons.h"
#include "command_table.h"
#include "control.h"

// The window Form1 as data: one row per control, in creation order (which is
// also the stacking order among siblings), each with what assistive
// technology says about it and, for a button, the command its click runs.
// A front-end builds the window by walking these rows once; nothing is
// created, moved or restyled afterwards. The rows are constant expressions,
// so a front-end or a build-time tool may also read them at compile time.
namespace shell {

namespace table {

using enum Kind;
using enum Colour;

// The window's font, which kForm1 points to. A row with a null font takes its parent's, and no
// container here sets one, so the chain ends at this font for all rows but Button22 and Wynik.
inline constexpr Font kSansSerif{"MS Sans Serif", 11, false, clWindowText};
// For Button22 alone, whose caption wraps inside a button 25 pixels high: two lines at 8 pixels
// nominally take 16, where two at the window's 11 would take 22 before any border.
inline constexpr Font kSerifSmall{"MS Serif", 8, false, clWindowText};
// For the result field Wynik. The white text relies on that row's own clGradientActiveCaption
// background, so the two colours have to be changed together.
inline constexpr Font kCourierBold{"Courier", 13, true, clWhite};

// Used by the labels and the speed buttons. The other rows are numbered from 0 afresh within each
// parent: the window's own children run from 0 to 28 without a gap, while Button24 and Button23
// are 0 and 1 inside Panel2. A control inserted in the middle means renumbering its later
// siblings.
inline constexpr int kNoTab = -1;

// clang-format off
inline constexpr auto kRows = std::to_array<Control>({
//   name            kind         parent       left top  wid. hgt. caption                       tab     colour                     font           options
//   accessible: name, description, buddy
    {"Label4",       Label,       "",          96,  80,  585, 17,  u"Wynik",                     kNoTab, clBackground,              nullptr,       kFixedSize,
     {u"Wynik", u"", "Wynik"}},
    {"Label1",       Label,       "",          96,  16,  37,  13,  u"Liczba1",                   kNoTab, Default,                   nullptr,       kNone,
     {u"Liczba1", u"", "Skladnik1"}},
    {"Label2",       Label,       "",          96,  40,  37,  13,  u"Liczba2",                   kNoTab, Default,                   nullptr,       kNone,
     {u"Liczba2", u"", "Skladnik2"}},
    {"Label3",       Label,       "",          96,  64,  37,  13,  u"Liczba3",                   kNoTab, Default,                   nullptr,       kNone,
     {u"Liczba3", u"", "Skladnik3"}},
    {"Button1",      Button,      "",          8,   8,   81,  25,  u"Sumuj",                     0,      Default,                   nullptr,       kNone,
     {u"Sumuj", u"Suma: Liczba 1 + Liczba 2", ""}},
    {"Skladnik1",    Edit,        "",          136, 8,   545, 21,  u"",                          1,      clGradientInactiveCaption, nullptr,       kNone,
     {u"Liczba1", u"Pierwsza liczba; obliczenia na jednej liczbie czytają tylko ją", ""}},
    {"Skladnik2",    Edit,        "",          136, 32,  545, 21,  u"",                          2,      clGradientInactiveCaption, nullptr,       kNone,
     {u"Liczba2", u"Druga liczba", ""}},
    {"Button2",      Button,      "",          8,   40,  81,  25,  u"Pomnóż",                    3,      Default,                   nullptr,       kNone,
     {u"Pomnóż", u"Iloczyn: Liczba 1 × Liczba 2", ""}},
    {"Button3",      Button,      "",          8,   72,  81,  25,  u"Odejmij",                   4,      Default,                   nullptr,       kNone,
     {u"Odejmij", u"Różnica: Liczba 1 − Liczba 2", ""}},
    {"Button4",      Button,      "",          8,   104, 81,  25,  u"Podziel",                   5,      Default,                   nullptr,       kNone,
     {u"Podziel", u"Iloraz: Liczba 1 ÷ Liczba 2", ""}},
    {"Button5",      Button,      "",          8,   136, 81,  25,  u"TB na GB",                  6,      Default,                   nullptr,       kNone,
     {u"TB na GB", u"Terabajty na gigabajty: Liczba 1 × 1024", ""}},
    {"Button6",      Button,      "",          8,   168, 81,  25,  u"GB na MB",                  7,      Default,                   nullptr,       kNone,
     {u"GB na MB", u"Gigabajty na megabajty: Liczba 1 × 1024", ""}},
    {"Button7",      Button,      "",          8,   200, 81,  25,  u"MB na KB",                  8,      Default,                   nullptr,       kNone,
     {u"MB na KB", u"Megabajty na kilobajty: Liczba 1 × 1024", ""}},
    {"Button8",      Button,      "",          8,   232, 81,  25,  u"KB na B",                   9,      Default,                   nullptr,       kNone,
     {u"KB na B", u"Kilobajty na bajty: Liczba 1 × 1024", ""}},
    {"Button9",      Button,      "",          8,   264, 81,  25,  u"B na b",                    10,     Default,                   nullptr,       kNone,
     {u"B na b", u"Bajty na bity: Liczba 1 × 8", ""}},
    {"Button10",     Button,      "",          96,  264, 81,  25,  u"b na B",                    11,     Default,                   nullptr,       kNone,
     {u"b na B", u"Bity na bajty: Liczba 1 ÷ 8", ""}},
    {"Button11",     Button,      "",          96,  232, 81,  25,  u"B na KB",                   12,     Default,                   nullptr,       kNone,
     {u"B na KB", u"Bajty na kilobajty: Liczba 1 ÷ 1024", ""}},
    {"Button12",     Button,      "",          96,  200, 81,  25,  u"KB na MB",                  13,     Default,                   nullptr,       kNone,
     {u"KB na MB", u"Kilobajty na megabajty: Liczba 1 ÷ 1024", ""}},
    {"Button13",     Button,      "",          96,  168, 81,  25,  u"MB na GB",                  14,     Default,                   nullptr,       kNone,
     {u"MB na GB", u"Megabajty na gigabajty: Liczba 1 ÷ 1024", ""}},
    {"Button14",     Button,      "",          96,  136, 81,  25,  u"GB na TB",                  15,     Default,                   nullptr,       kNone,
     {u"GB na TB", u"Gigabajty na terabajty: Liczba 1 ÷ 1024", ""}},
    {"GroupBox1",    GroupBox,    "",          496, 136, 185, 281, u"Opcje",                     16,     clBlue,                    nullptr,       kNone,
     {u"Opcje", u"Pusta grupa", ""}},
    {"Button15",     Button,      "",          8,   296, 81,  25,  u"Potęga",                    17,     Default,                   nullptr,       kNone,
     {u"Potęga", u"Potęga: Liczba 1 do potęgi Liczba 2 (całkowitej)", ""}},
    {"Button16",     Button,      "",          96,  296, 81,  25,  u"Pierwiastek",               18,     Default,                   nullptr,       kNone,
     {u"Pierwiastek", u"Pierwiastek kwadratowy z Liczby 1", ""}},
    {"Skladnik3",    Edit,        "",          136, 56,  545, 21,  u"",                          19,     clGradientInactiveCaption, nullptr,       kNone,
     {u"Liczba3", u"Trzecia liczba: wysokość trapezu", ""}},
    {"Button17",     Button,      "",          8,   328, 81,  25,  u"Pole trójkąta",             20,     Default,                   nullptr,       kNone,
     {u"Pole trójkąta", u"Pole trójkąta: Liczba 1 × Liczba 2 ÷ 2 (podstawa, wysokość)", ""}},
    {"Button18",     Button,      "",          96,  328, 81,  25,  u"Pole kwadratu",             21,     Default,                   nullptr,       kNone,
     {u"Pole kwadratu", u"Pole kwadratu: Liczba 1 × Liczba 1 (bok)", ""}},
    {"Button19",     Button,      "",          8,   360, 81,  25,  u"Pole prostokąta",           22,     Default,                   nullptr,       kNone,
     {u"Pole prostokąta", u"Pole prostokąta: Liczba 1 × Liczba 2 (boki)", ""}},
    {"Button20",     Button,      "",          96,  360, 81,  25,  u"Pole trapezu",              23,     Default,                   nullptr,       kNone,
     {u"Pole trapezu", u"Pole trapezu: (Liczba 1 + Liczba 2) × Liczba 3 ÷ 2 (podstawy, wysokość)", ""}},
    {"Button21",     Button,      "",          8,   392, 81,  25,  u"Pole rombu",                24,     Default,                   nullptr,       kNone,
     {u"Pole rombu", u"Pole rombu: Liczba 1 × Liczba 2 ÷ 2 (przekątne)", ""}},
    {"Button22",     Button,      "",          96,  392, 81,  25,  u"Pole równoległoboku",       25,     Default,                   &kSerifSmall,  kWordWrap,
     {u"Pole równoległoboku", u"Pole równoległoboku: Liczba 1 × Liczba 2 (bok, wysokość)", ""}},
    {"Wynik",        Edit,        "",          96,  104, 585, 30,  u"",                          26,     clGradientActiveCaption,   &kCourierBold, kReadOnly,
     {u"Wynik", u"Wynik ostatniego obliczenia, tylko do odczytu", ""}},
    {"Panel1",       Panel,       "",          304, 144, 185, 273, u"",                          27,     clBtnFace,                 nullptr,       kNone,
     {u"Ciężar i masa", u"Na ziemi i na księżycu", ""}},
    {"Panel2",       Panel,       "Panel1",    8,   8,   169, 129, u"Na ziemi",                  0,      clBtnFace,                 nullptr,       kNone,
     {u"Na ziemi", u"Ciężar i masa na Ziemi", ""}},
    {"Label5",       Label,       "Panel2",    88,  16,  76,  13,  u"Podaj masę (kg)",           kNoTab, Default,                   nullptr,       kNone,
     {u"Podaj masę (kg)", u"", ""}},
    {"Label6",       Label,       "Panel2",    88,  104, 75,  13,  u"Podaj ciężar (N)",          kNoTab, Default,                   nullptr,       kNone,
     {u"Podaj ciężar (N)", u"", ""}},
    {"Button24",     Button,      "Panel2",    0,   96,  81,  25,  u"Oblicz masę",               0,      Default,                   nullptr,       kNone,
     {u"Oblicz masę na Ziemi", u"Masa w kg: ciężar Liczba 1 (N) ÷ 10", ""}},
    {"Button23",     Button,      "Panel2",    0,   8,   81,  25,  u"Oblicz ciężar",             1,      Default,                   nullptr,       kNone,
     {u"Oblicz ciężar na Ziemi", u"Ciężar w N: masa Liczba 1 (kg) × 10", ""}},
    {"Panel3",       Panel,       "Panel1",    8,   144, 169, 121, u"Na księżycu",               1,      clBtnFace,                 nullptr,       kNone,
     {u"Na księżycu", u"Ciężar i masa na Księżycu", ""}},
    {"Label7",       Label,       "Panel3",    88,  8,   73,  49,  u"Podaj masę na Ziemi (kg)",  kNoTab, Default,                   nullptr,       kFixedSize | kWordWrap,
     {u"Podaj masę na Ziemi (kg)", u"", ""}},
    {"Label8",       Label,       "Panel3",    88,  88,  73,  27,  u"Podaj ciężar na Ziemi (N)", kNoTab, Default,                   nullptr,       kFixedSize | kWordWrap,
     {u"Podaj ciężar na Ziemi (N)", u"", ""}},
    {"Button25",     Button,      "Panel3",    0,   8,   81,  25,  u"Oblicz ciężar",             0,      Default,                   nullptr,       kNone,
     {u"Oblicz ciężar na księżycu", u"Ciężar w N: masa Liczba 1 (kg) × 10 ÷ 6", ""}},
    {"Button26",     Button,      "Panel3",    0,   88,  81,  25,  u"Oblicz masę",               1,      Default,                   nullptr,       kNone,
     {u"Oblicz masę na księżycu", u"Masa w kg: ciężar na Ziemi Liczba 1 (N) ÷ 10 ÷ 6", ""}},
    {"GroupBox2",    GroupBox,    "",          184, 144, 113, 113, u"Podzielność",               28,     clBtnFace,                 nullptr,       kNone,
     {u"Podzielność", u"Czy Liczba 1 jest podzielna przez 2 do 10: Tak, Nie albo Błąd", ""}},
    {"SpeedButton1", SpeedButton, "GroupBox2", 8,   16,  23,  22,  u"2",                         kNoTab, Default,                   nullptr,       kNone,
     {u"2", u"Czy Liczba 1 jest podzielna przez 2? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton2", SpeedButton, "GroupBox2", 40,  16,  23,  22,  u"3",                         kNoTab, Default,                   nullptr,       kNone,
     {u"3", u"Czy Liczba 1 jest podzielna przez 3? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton3", SpeedButton, "GroupBox2", 72,  16,  23,  22,  u"4",                         kNoTab, Default,                   nullptr,       kNone,
     {u"4", u"Czy Liczba 1 jest podzielna przez 4? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton4", SpeedButton, "GroupBox2", 8,   48,  23,  22,  u"5",                         kNoTab, Default,                   nullptr,       kNone,
     {u"5", u"Czy Liczba 1 jest podzielna przez 5? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton5", SpeedButton, "GroupBox2", 40,  48,  23,  22,  u"6",                         kNoTab, Default,                   nullptr,       kNone,
     {u"6", u"Czy Liczba 1 jest podzielna przez 6? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton6", SpeedButton, "GroupBox2", 72,  48,  23,  22,  u"7",                         kNoTab, Default,                   nullptr,       kNone,
     {u"7", u"Czy Liczba 1 jest podzielna przez 7? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton7", SpeedButton, "GroupBox2", 8,   80,  23,  22,  u"8",                         kNoTab, Default,                   nullptr,       kNone,
     {u"8", u"Czy Liczba 1 jest podzielna przez 8? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton8", SpeedButton, "GroupBox2", 40,  80,  23,  22,  u"9",                         kNoTab, Default,                   nullptr,       kNone,
     {u"9", u"Czy Liczba 1 jest podzielna przez 9? Wynik: Tak, Nie albo Błąd", ""}},
    {"SpeedButton9", SpeedButton, "GroupBox2", 72,  80,  23,  22,  u"10",                        kNoTab, Default,                   nullptr,       kNone,
     {u"10", u"Czy Liczba 1 jest podzielna przez 10? Wynik: Tak, Nie albo Błąd", ""}},
});
// clang-format on

// Binds each button and speed button to the command row of its own name;
// a button without one does not compile.
consteval auto bindCommands(auto rows) {
    // rows is a by-value copy, so kRows itself stays unbound. The loop variable has to be a
    // reference, or the pointers would be written to temporaries and lost.
    for (Control& c : rows) {
        // Labels, edit fields, panels and group boxes keep the nullptr that Control::command
        // starts with.
        if (c.kind != Button && c.kind != SpeedButton) continue;
        const std::size_t i = calc::commandIndex(c.name);
        // An index equal to the table's size means that no row has the name, so this test must
        // come before the indexing below, which would otherwise go one past the end. The throw
        // never happens at run time: reaching it in a consteval function stops the call from being
        // a constant expression, and compilation fails here.
        if (i == calc::kCommands.size()) throw "a button has no command row of its name";
        // Points into kCommands rather than copying the row, because commandPlace later recovers
        // the index from the address.
        c.command = &calc::kCommands[i];
    }
    // Returned by value as the same std::array type that came in. The row count is deduced by
    // to_array and carried through auto, so adding a row needs no number changed here.
    return rows;
}

// The table to read from: the same rows in kRows have a null command, which commandPlace cannot
// take. The order is still that of kRows, so a row's index here is not its command's index.
inline constexpr auto kControls = bindCommands(kRows);

// Every command row is run by exactly one button.
consteval bool eachCommandHasOneButton() {
    // Starts from the commands, because bindCommands starts from the buttons and so cannot notice
    // a command that no button runs.
    for (const calc::Command& command : calc::kCommands) {
        int buttons = 0;
        // Counts to the end instead of stopping at the first match, since a second button of the
        // same name must be seen too.
        for (const Control& c : kControls)
            if ((c.kind == Button || c.kind == SpeedButton) && c.name == command.button) ++buttons;
        // Zero means a command that no click can reach. Two means a repeated row, which
        // bindCommands accepts because both rows find the same command.
        if (buttons != 1) return false;
    }
    return true;
}
// Deleting the row of Button7 fails here with a count of 0. Renaming it to Button70 fails earlier,
// in bindCommands, as no command has that name.
static_assert(eachCommandHasOneButton(), "a command row without its button, or with two");

}  // namespace table

// Placed at 296, 306 on the screen, with a client area of 688 x 427; the classic frame adds 8 to
// the width and 27 to the height. The controls reach 681 across (Wynik: 96 + 585) and 417 down
// (Panel1: 144 + 273), leaving margins of 7 and 10 pixels. A row that goes past 688 or 427 would
// be cut off by the window's edge.
inline constexpr Window kForm1 = {
    "Form1", u"Form1", 296, 306, 688, 427, Colour::clBackground, &table::kSansSerif};

// Every control of Form1.
inline constexpr std::span<const Control> controls() { return table::kControls; }

// The command bound to the button of this name, found while compiling: an
// unknown name, or a control that runs no command, does not compile.
consteval const calc::Command& command(std::string_view button) {
    // The index needs no check for a missing command: kControls exists only if bindCommands found
    // a command for each button in it. The reference returned is to the row in kCommands itself,
    // not to a copy.
    for (const Control& c : table::kControls)
        if (c.name == button && (c.kind == Kind::Button || c.kind == Kind::SpeedButton))
            return calc::kCommands[calc::commandIndex(button)];
    // command("Wynik") ends here although a row has that name, because an edit field fails the
    // kind test.
    throw "no button of this name runs a command";
}

// The place of a button's command in calc::kCommands, which is also the
// place of its handler in a front-end's expansion of KALKULATOR_COMMAND_BUTTONS.
inline std::size_t commandPlace(const Control& button) {
    // Subtracting pointers counts rows, not bytes. Button24 gives 23 and SpeedButton1 gives 26,
    // their places in KALKULATOR_COMMAND_BUTTONS, even though Button24 stands before Button23
    // among the controls. The argument must be a button or speed button from kControls: other
    // controls have a null command, and the difference is defined only for a pointer into
    // kCommands.
    return static_cast<std::size_t>(button.command - calc::kCommands.data());
}

}  // namespace shell
