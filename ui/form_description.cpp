/*
 * Holds the window and its controls as constant tables and hands out views into them, so callers
 * share one copy and nothing is allocated or freed. Controls form a tree through parent names:
 * Panel1 holds Panel2 and Panel3, which hold their own labels and buttons, and GroupBox2 holds the
 * speed buttons. A container's row comes before the rows inside it, as a reader that creates
 * widgets row by row needs. Positions count from the parent's corner: Panel2 at 8, 8 in Panel1 at
 * 304, 144 lies at 312, 152 in the window.
 */
#include "form_description.h"

#include <array>

namespace kalkulator::form {
namespace {

using enum Kind;
using enum Colour;

// Only the window uses this font; rows with a null font inherit it through their parents. The
// fonts are namespace-scope constants because rows and kForm1 keep their addresses, which must
// stay valid as long as the program runs.
constexpr Font kSansSerif{"MS Sans Serif", 11, false, clWindowText};
// Button22 alone uses this font, together with kWordWrap: two lines of 8-pixel type take about 16
// of the button's 25 pixels of height, where the window's 11-pixel type would take 22 before
// spacing and borders.
constexpr Font kSerifSmall{"MS Serif", 8, false, clWindowText};
// Wynik alone uses this font. White is its text colour, not its background: the background is the
// row's own colour, clGradientActiveCaption, so the two must be changed together to stay readable.
constexpr Font kCourierBold{"Courier", 13, true, clWhite};

// Below every real position, so it can't be mistaken for the first, which is 0. Labels and speed
// buttons carry it; the other rows have a number. Numbers restart inside each parent: Button1 in
// the window, Panel2 in Panel1 and Button24 in Panel2 are all 0, so a number means something only
// together with its parent. They need not follow screen order: in Panel2, Button24 at top 96 comes
// before Button23 at top 8.
constexpr int kNoTab = -1;

// clang-format off
constexpr std::array<Control, 52> kControls = {{
//   name            class        parent    left top  width height caption                        tab     colour                     font          options
    {"Label4",       Label,       "",        96,  80, 585, 17, u"Wynik",                       kNoTab, clBackground,              nullptr,      kFixedSize},
    {"Label1",       Label,       "",        96,  16,  37, 13, u"Liczba1",                     kNoTab, Default,                   nullptr,      kNone},
    {"Label2",       Label,       "",        96,  40,  37, 13, u"Liczba2",                     kNoTab, Default,                   nullptr,      kNone},
    {"Label3",       Label,       "",        96,  64,  37, 13, u"Liczba3",                     kNoTab, Default,                   nullptr,      kNone},
    {"Button1",      Button,      "",         8,   8,  81, 25, u"Sumuj",                       0,      Default,                   nullptr,      kNone},
    {"Skladnik1",    Edit,        "",       136,   8, 545, 21, u"",                            1,      clGradientInactiveCaption, nullptr,      kNone},
    {"Skladnik2",    Edit,        "",       136,  32, 545, 21, u"",                            2,      clGradientInactiveCaption, nullptr,      kNone},
    {"Button2",      Button,      "",         8,  40,  81, 25, u"Pomnóż",                      3,      Default,                   nullptr,      kNone},
    {"Button3",      Button,      "",         8,  72,  81, 25, u"Odejmij",                     4,      Default,                   nullptr,      kNone},
    {"Button4",      Button,      "",         8, 104,  81, 25, u"Podziel",                     5,      Default,                   nullptr,      kNone},
    {"Button5",      Button,      "",         8, 136,  81, 25, u"TB na GB",                    6,      Default,                   nullptr,      kNone},
    {"Button6",      Button,      "",         8, 168,  81, 25, u"GB na MB",                    7,      Default,                   nullptr,      kNone},
    {"Button7",      Button,      "",         8, 200,  81, 25, u"MB na KB",                    8,      Default,                   nullptr,      kNone},
    {"Button8",      Button,      "",         8, 232,  81, 25, u"KB na B",                     9,      Default,                   nullptr,      kNone},
    {"Button9",      Button,      "",         8, 264,  81, 25, u"B na b",                      10,     Default,                   nullptr,      kNone},
    {"Button10",     Button,      "",        96, 264,  81, 25, u"b na B",                      11,     Default,                   nullptr,      kNone},
    {"Button11",     Button,      "",        96, 232,  81, 25, u"B na KB",                     12,     Default,                   nullptr,      kNone},
    {"Button12",     Button,      "",        96, 200,  81, 25, u"KB na MB",                    13,     Default,                   nullptr,      kNone},
    {"Button13",     Button,      "",        96, 168,  81, 25, u"MB na GB",                    14,     Default,                   nullptr,      kNone},
    {"Button14",     Button,      "",        96, 136,  81, 25, u"GB na TB",                    15,     Default,                   nullptr,      kNone},
    {"GroupBox1",    GroupBox,    "",       496, 136, 185, 281, u"Opcje",                      16,     clBlue,                    nullptr,      kNone},
    {"Button15",     Button,      "",         8, 296,  81, 25, u"Potęga",                      17,     Default,                   nullptr,      kNone},
    {"Button16",     Button,      "",        96, 296,  81, 25, u"Pierwiastek",                 18,     Default,                   nullptr,      kNone},
    {"Skladnik3",    Edit,        "",       136,  56, 545, 21, u"",                            19,     clGradientInactiveCaption, nullptr,      kNone},
    {"Button17",     Button,      "",         8, 328,  81, 25, u"Pole trójkąta",               20,     Default,                   nullptr,      kNone},
    {"Button18",     Button,      "",        96, 328,  81, 25, u"Pole kwadratu",               21,     Default,                   nullptr,      kNone},
    {"Button19",     Button,      "",         8, 360,  81, 25, u"Pole prostokąta",             22,     Default,                   nullptr,      kNone},
    {"Button20",     Button,      "",        96, 360,  81, 25, u"Pole trapezu",                23,     Default,                   nullptr,      kNone},
    {"Button21",     Button,      "",         8, 392,  81, 25, u"Pole rombu",                  24,     Default,                   nullptr,      kNone},
    {"Button22",     Button,      "",        96, 392,  81, 25, u"Pole równoległoboku",         25,     Default,                   &kSerifSmall, kWordWrap},
    {"Wynik",        Edit,        "",        96, 104, 585, 30, u"",                            26,     clGradientActiveCaption,   &kCourierBold, kReadOnly},
    {"Panel1",       Panel,       "",       304, 144, 185, 273, u"",                           27,     clBtnFace,                 nullptr,      kNone},
    {"Panel2",       Panel,       "Panel1",   8,   8, 169, 129, u"Na ziemi",                   0,      clBtnFace,                 nullptr,      kNone},
    {"Label5",       Label,       "Panel2",  88,  16,  76, 13, u"Podaj masę (kg)",             kNoTab, Default,                   nullptr,      kNone},
    {"Label6",       Label,       "Panel2",  88, 104,  75, 13, u"Podaj ciężar (N)",            kNoTab, Default,                   nullptr,      kNone},
    {"Button24",     Button,      "Panel2",   0,  96,  81, 25, u"Oblicz masę",                 0,      Default,                   nullptr,      kNone},
    {"Button23",     Button,      "Panel2",   0,   8,  81, 25, u"Oblicz ciężar",               1,      Default,                   nullptr,      kNone},
    {"Panel3",       Panel,       "Panel1",   8, 144, 169, 121, u"Na księżycu",                1,      clBtnFace,                 nullptr,      kNone},
    {"Label7",       Label,       "Panel3",  88,   8,  73, 49, u"Podaj masę na Ziemi (kg)",    kNoTab, Default,                   nullptr,      kFixedSize | kWordWrap},
    {"Label8",       Label,       "Panel3",  88,  88,  73, 27, u"Podaj ciężar na Ziemi (N)",   kNoTab, Default,                   nullptr,      kFixedSize | kWordWrap},
    {"Button25",     Button,      "Panel3",   0,   8,  81, 25, u"Oblicz ciężar",               0,      Default,                   nullptr,      kNone},
    {"Button26",     Button,      "Panel3",   0,  88,  81, 25, u"Oblicz masę",                 1,      Default,                   nullptr,      kNone},
    {"GroupBox2",    GroupBox,    "",       184, 144, 113, 113, u"Podzielność",                28,     clBtnFace,                 nullptr,      kNone},
    {"SpeedButton1", SpeedButton, "GroupBox2", 8,  16,  23, 22, u"2",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton2", SpeedButton, "GroupBox2", 40, 16,  23, 22, u"3",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton3", SpeedButton, "GroupBox2", 72, 16,  23, 22, u"4",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton4", SpeedButton, "GroupBox2", 8,  48,  23, 22, u"5",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton5", SpeedButton, "GroupBox2", 40, 48,  23, 22, u"6",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton6", SpeedButton, "GroupBox2", 72, 48,  23, 22, u"7",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton7", SpeedButton, "GroupBox2", 8,  80,  23, 22, u"8",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton8", SpeedButton, "GroupBox2", 40, 80,  23, 22, u"9",                          kNoTab, Default,                   nullptr,      kNone},
    {"SpeedButton9", SpeedButton, "GroupBox2", 72, 80,  23, 22, u"10",                         kNoTab, Default,                   nullptr,      kNone},
}};
// clang-format on

}  // namespace

// The header's extern declaration gives this constant external linkage; a namespace-scope const
// would otherwise be private to its source file. The client area must hold the rows: the rightmost
// edge is 681 (136 + 545 for the operand fields) of 688 and the lowest is 417 (144 + 273 for
// Panel1) of 427, which leaves 7 and 10 pixels. A control that reaches further is clipped unless
// the size here grows with it.
const Window kForm1 = {u"Form1", 296, 306, 688, 427, clBackground, &kSansSerif};

// The span refers to the static table and copies nothing; it and pointers to its rows stay valid
// for the whole run. Adding or removing a row means changing the array's size of 52 as well: too
// many rows do not compile, and too few leave empty rows at the end that this span would include.
std::span<const Control> controls() { return kControls; }

// Compares whole names, case included, so Button1 does not find Button10. The scan returns the
// first match: a second row with the same name could not be reached, so names must be unique. An
// empty name finds no row.
const Control* findControl(std::string_view name) {
    for (const Control& c : kControls)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace kalkulator::form
