/*
 * Supplies the words spoken for the window's controls from one table fixed at compile time. A
 * caller either looks up a single row by control name or walks the whole table as a span; both
 * ways hand out the same rows, not copies, and nothing changes them, so calls can come in any
 * order. Names and descriptions are UTF-16, the form QString stores, while the control and buddy
 * columns are narrow strings. A buddy is itself the control name of another row and can be looked
 * up in turn: "Label1" leads to "Skladnik1", whose spoken name is also "Liczba 1".
 */
#include "accessible_text.h"

#include <array>

namespace kalkulator::accessible {
namespace {

// clang-format off
constexpr std::array<Text, 52> kTexts = {{
//   control         name                                   description                                                            buddy
    {"Label4",       u"Wynik",                              u"",                                                                   "Wynik"},
    {"Label1",       u"Liczba 1",                           u"",                                                                   "Skladnik1"},
    {"Label2",       u"Liczba 2",                           u"",                                                                   "Skladnik2"},
    {"Label3",       u"Liczba 3",                           u"",                                                                   "Skladnik3"},
    {"Button1",      u"Sumuj",                              u"Suma: Liczba 1 + Liczba 2",                                          ""},
    {"Skladnik1",    u"Liczba 1",                           u"Pierwsza liczba; obliczenia na jednej liczbie czytają tylko ją", ""},
    {"Skladnik2",    u"Liczba 2",                           u"Druga liczba",                                                       ""},
    {"Button2",      u"Pomnóż",                             u"Iloczyn: Liczba 1 × Liczba 2",                                       ""},
    {"Button3",      u"Odejmij",                            u"Różnica: Liczba 1 − Liczba 2",                                       ""},
    {"Button4",      u"Podziel",                            u"Iloraz: Liczba 1 ÷ Liczba 2",                                        ""},
    {"Button5",      u"Terabajty na gigabajty",             u"Liczba 1 TB w GB: Liczba 1 × 1024",                                  ""},
    {"Button6",      u"Gigabajty na megabajty",             u"Liczba 1 GB w MB: Liczba 1 × 1024",                                  ""},
    {"Button7",      u"Megabajty na kilobajty",             u"Liczba 1 MB w KB: Liczba 1 × 1024",                                  ""},
    {"Button8",      u"Kilobajty na bajty",                 u"Liczba 1 KB w B: Liczba 1 × 1024",                                   ""},
    {"Button9",      u"Bajty na bity",                      u"Liczba 1 B w b: Liczba 1 × 8",                                       ""},
    {"Button10",     u"Bity na bajty",                      u"Liczba 1 b w B: Liczba 1 ÷ 8",                                       ""},
    {"Button11",     u"Bajty na kilobajty",                 u"Liczba 1 B w KB: Liczba 1 ÷ 1024",                                   ""},
    {"Button12",     u"Kilobajty na megabajty",             u"Liczba 1 KB w MB: Liczba 1 ÷ 1024",                                  ""},
    {"Button13",     u"Megabajty na gigabajty",             u"Liczba 1 MB w GB: Liczba 1 ÷ 1024",                                  ""},
    {"Button14",     u"Gigabajty na terabajty",             u"Liczba 1 GB w TB: Liczba 1 ÷ 1024",                                  ""},
    {"GroupBox1",    u"Opcje",                              u"Pusta grupa",                                                        ""},
    {"Button15",     u"Potęga",                             u"Potęga: Liczba 1 do potęgi Liczba 2 (całkowitej)",                   ""},
    {"Button16",     u"Pierwiastek",                        u"Pierwiastek kwadratowy z Liczby 1",                                  ""},
    {"Skladnik3",    u"Liczba 3",                           u"Trzecia liczba: wysokość trapezu",                                   ""},
    {"Button17",     u"Pole trójkąta",                      u"Pole trójkąta: Liczba 1 × Liczba 2 ÷ 2 (podstawa, wysokość)",        ""},
    {"Button18",     u"Pole kwadratu",                      u"Pole kwadratu: Liczba 1 × Liczba 1 (bok)",                           ""},
    {"Button19",     u"Pole prostokąta",                    u"Pole prostokąta: Liczba 1 × Liczba 2 (boki)",                        ""},
    {"Button20",     u"Pole trapezu",                       u"Pole trapezu: (Liczba 1 + Liczba 2) × Liczba 3 ÷ 2 (podstawy, wysokość)", ""},
    {"Button21",     u"Pole rombu",                         u"Pole rombu: Liczba 1 × Liczba 2 ÷ 2 (przekątne)",                    ""},
    {"Button22",     u"Pole równoległoboku",                u"Pole równoległoboku: Liczba 1 × Liczba 2 (bok, wysokość)",           ""},
    {"Wynik",        u"Wynik",                              u"Wynik ostatniego obliczenia, tylko do odczytu",                      ""},
    {"Panel1",       u"Ciężar i masa",                      u"Na ziemi i na księżycu",                                             ""},
    {"Panel2",       u"Na ziemi",                           u"Ciężar i masa na Ziemi",                                             ""},
    {"Label5",       u"Podaj masę (kg)",                    u"",                                                                   ""},
    {"Label6",       u"Podaj ciężar (N)",                   u"",                                                                   ""},
    {"Button24",     u"Oblicz masę na Ziemi",               u"Masa w kg: ciężar Liczba 1 (N) ÷ 10",                                ""},
    {"Button23",     u"Oblicz ciężar na Ziemi",             u"Ciężar w N: masa Liczba 1 (kg) × 10",                                ""},
    {"Panel3",       u"Na księżycu",                        u"Ciężar i masa na Księżycu",                                          ""},
    {"Label7",       u"Podaj masę na Ziemi (kg)",           u"",                                                                   ""},
    {"Label8",       u"Podaj ciężar na Ziemi (N)",          u"",                                                                   ""},
    {"Button25",     u"Oblicz ciężar na księżycu",          u"Ciężar w N: masa Liczba 1 (kg) × 10 ÷ 6",                            ""},
    {"Button26",     u"Oblicz masę na księżycu",            u"Masa w kg: ciężar na Ziemi Liczba 1 (N) ÷ 10 ÷ 6",                              ""},
    {"GroupBox2",    u"Podzielność",                        u"Czy Liczba 1 jest podzielna przez 2 do 10: Tak, Nie albo Błąd",      ""},
    {"SpeedButton1", u"Czy Liczba 1 jest podzielna przez 2",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton2", u"Czy Liczba 1 jest podzielna przez 3",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton3", u"Czy Liczba 1 jest podzielna przez 4",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton4", u"Czy Liczba 1 jest podzielna przez 5",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton5", u"Czy Liczba 1 jest podzielna przez 6",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton6", u"Czy Liczba 1 jest podzielna przez 7",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton7", u"Czy Liczba 1 jest podzielna przez 8",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton8", u"Czy Liczba 1 jest podzielna przez 9",  u"Wynik: Tak, Nie albo Błąd",                                        ""},
    {"SpeedButton9", u"Czy Liczba 1 jest podzielna przez 10", u"Wynik: Tak, Nie albo Błąd",                                        ""},
}};
// clang-format on

}  // namespace

// The span points straight at kTexts, which has static storage, as have the literals its views
// refer to, so a caller can keep the span or any view for the life of the program. The array's
// size is written out by hand and has to change with the rows: a 53rd row under a size of 52 does
// not compile, but 51 rows under a size of 52 do, and the last element, all empty views, would
// then be counted in this span.
std::span<const Text> texts() { return kTexts; }

// The whole name has to match, case included: "Button1" stops at the fifth row and is not confused
// with "Button10", while "button1" finds nothing. The number in a name says nothing about the
// row's place, so a row has to be searched for and not worked out: "Button24" stands before
// "Button23", and "Skladnik3" is the 24th row, far from "Skladnik2" in the seventh. A control
// renamed in the window needs the same change here, and in the buddy column where a label points
// at it.
const Text* findText(std::string_view control) {
    // The loop variable has to be a reference. The address returned is then that of the row inside
    // kTexts and stays valid; with a copy it would point at a local that is gone on return. The
    // scan runs from the top and stops at the first match, so a second row with the same control
    // name would never be reached. The longest search that succeeds is for "SpeedButton9", the
    // last of the 52 rows.
    for (const Text& t : kTexts)
        if (t.control == control) return &t;
    // Reached for a name without a row, such as "Form1" or an empty string, so a caller has to
    // test the pointer before reading through it. This differs from a row that is found but has
    // nothing to add: "Label1" gives a valid pointer whose description is empty.
    return nullptr;
}

}  // namespace kalkulator::accessible
