/*
 * Ties each button's control name to the calculation it runs, through one constant table. adapt
 * wraps a routine of one to three texts in a function that takes Arguments, so a row can hold a
 * plain function pointer whatever the routine's own parameters are. Whether a routine takes the
 * separator decides both how adapt calls it and whether its operands count as real or whole
 * numbers. A row also names the fields to read, in argument order, and the suffix that follows a
 * number. findCommand turns a control name into its row.
 */
#include "command_table.h"

#include <concepts>

#include "basic_arithmetic.h"
#include "obliczenia.h"

namespace calc {
namespace {

// Adapts a routine of one, two or three texts (with or without the
// separator) to the table's uniform signature.
template <auto F>
auto adapt(const Arguments& a) {
    // The array holds three texts whatever the routine needs; the branch chosen below passes on
    // just as many as F takes.
    const auto& t = a.texts;
    // The choice is made at compile time from F's type, and the branches not taken are discarded,
    // so their calls with the wrong number of arguments never have to compile. The deduced return
    // type comes from the one branch left. Sumuj, with two texts and a separator, fails the first
    // test and matches the second; a routine that takes a single text falls through to the last
    // branch.
    if constexpr (std::invocable<decltype(F), Text, Text, Text, char16_t>)
        return F(t[0], t[1], t[2], a.separator);
    else if constexpr (std::invocable<decltype(F), Text, Text, char16_t>)
        return F(t[0], t[1], a.separator);
    else if constexpr (std::invocable<decltype(F), Text, char16_t>)
        return F(t[0], a.separator);
    else if constexpr (std::invocable<decltype(F), Text, Text>)
        return F(t[0], t[1]);
    else
        return F(t[0]);
}

// A routine reads real numbers exactly when it takes the separator.
template <auto F>
constexpr Operands operandsOf = std::invocable<decltype(F), Text, char16_t> ||
                                        std::invocable<decltype(F), Text, Text, char16_t> ||
                                        std::invocable<decltype(F), Text, Text, Text, char16_t>
                                    ? Operands::Real
                                    : Operands::Whole;

// The named pointer type selects the variant's first alternative, which Command::shape() reports
// as Numeric. Function pointers do not convert between return types, so a routine that does not
// return exactly double fails to compile here.
template <auto F>
constexpr Routine numeric = {NumericRoutine{adapt<F>}, operandsOf<F>};
// Selects the second alternative, which shape() reports as Verdict; the routine must return a
// UTF-16 string view.
template <auto F>
constexpr Routine verdict = {VerdictRoutine{adapt<F>}, operandsOf<F>};

// The two entries left out are zero-initialised, and zero is Skladnik1 as well. They look like
// valid fields, so a row's arity has to tell the reader to stop after the first.
constexpr std::array<Field, 3> k1 = {Field::Skladnik1};
// The order is the argument order, which matters for Odejmij and Podziel. The third entry defaults
// to Skladnik1 and is kept out by an arity of 2.
constexpr std::array<Field, 3> k12 = {Field::Skladnik1, Field::Skladnik2};
// Needs an arity of 3, as in the PoleTrapezu row; a smaller one would leave the last text empty.
constexpr std::array<Field, 3> k123 = {Field::Skladnik1, Field::Skladnik2, Field::Skladnik3};

}  // namespace

// clang-format off
const std::array<Command, 35> kCommands = {{
    {"Button1",  u"Sumuj",               "Button1Click",  "Sumuj",              k12,  2, numeric<Sumuj>,              u""},
    {"Button2",  u"Pomnóż",              "Button2Click",  "Pomnoz",             k12,  2, numeric<Pomnoz>,             u""},
    {"Button3",  u"Odejmij",             "Button3Click",  "Odejmij",            k12,  2, numeric<Odejmij>,            u""},
    {"Button4",  u"Podziel",             "Button4Click",  "Podziel",            k12,  2, numeric<Podziel>,            u""},
    {"Button5",  u"TB na GB",            "Button5Click",  "TBnaGB",             k1,   1, numeric<TBnaGB>,             u" GB"},
    {"Button6",  u"GB na MB",            "Button6Click",  "GBnaMB",             k1,   1, numeric<GBnaMB>,             u" MB"},
    {"Button7",  u"MB na KB",            "Button7Click",  "MBnaKB",             k1,   1, numeric<MBnaKB>,             u" KB"},
    {"Button8",  u"KB na B",             "Button8Click",  "KBnaB",              k1,   1, numeric<KBnaB>,              u" B"},
    {"Button9",  u"B na b",              "Button9Click",  "BnaBit",             k1,   1, numeric<BnaBit>,             u" b"},
    {"Button10", u"b na B",              "Button10Click", "BitNaB",             k1,   1, numeric<BitNaB>,             u" B"},
    {"Button11", u"B na KB",             "Button11Click", "BnaKB",              k1,   1, numeric<BnaKB>,              u" KB"},
    {"Button12", u"KB na MB",            "Button12Click", "KBnaMB",             k1,   1, numeric<KBnaMB>,             u" MB"},
    {"Button13", u"MB na GB",            "Button13Click", "MBnaGB",             k1,   1, numeric<MBnaGB>,             u" GB"},
    {"Button14", u"GB na TB",            "Button14Click", "GBnaTB",             k1,   1, numeric<GBnaTB>,             u" TB"},
    {"Button15", u"Potęga",              "Button15Click", "Potega",             k12,  2, numeric<Potega>,             u""},
    {"Button16", u"Pierwiastek",         "Button16Click", "Pierwiastek",        k1,   1, numeric<Pierwiastek>,        u""},
    {"Button17", u"Pole trójkąta",       "Button17Click", "PoleTrojkata",       k12,  2, numeric<PoleTrojkata>,       u""},
    {"Button18", u"Pole kwadratu",       "Button18Click", "PoleKwadratu",       k1,   1, numeric<PoleKwadratu>,       u""},
    {"Button19", u"Pole prostokąta",     "Button19Click", "PoleProstokata",     k12,  2, numeric<PoleProstokata>,     u""},
    {"Button20", u"Pole trapezu",        "Button20Click", "PoleTrapezu",        k123, 3, numeric<PoleTrapezu>,        u""},
    {"Button21", u"Pole rombu",          "Button21Click", "PoleRombu",          k12,  2, numeric<PoleRombu>,          u""},
    {"Button22", u"Pole równoległoboku", "Button22Click", "PoleRownolegloboku", k12,  2, numeric<PoleRownolegloboku>, u""},
    {"Button23", u"Oblicz ciężar",       "Button23Click", "CiezarNaZiemi",      k1,   1, numeric<CiezarNaZiemi>,      u"N"},
    {"Button24", u"Oblicz masę",         "Button24Click", "MasaNaZiemi",        k1,   1, numeric<MasaNaZiemi>,        u"kg"},
    {"Button25", u"Oblicz ciężar",       "Button25Click", "CiezarNaKsiezycu",   k1,   1, numeric<CiezarNaKsiezycu>,   u"N"},
    {"Button26", u"Oblicz masę",         "Button26Click", "MasaNaKsiezycu",     k1,   1, numeric<MasaNaKsiezycu>,     u"kg"},
    {"SpeedButton1", u"2",  "SpeedButton1Click", "PodzielnePrzez2",  k1, 1, verdict<PodzielnePrzez2>,  u""},
    {"SpeedButton2", u"3",  "SpeedButton2Click", "PodzielnePrzez3",  k1, 1, verdict<PodzielnePrzez3>,  u""},
    {"SpeedButton3", u"4",  "SpeedButton3Click", "PodzielnePrzez4",  k1, 1, verdict<PodzielnePrzez4>,  u""},
    {"SpeedButton4", u"5",  "SpeedButton4Click", "PodzielnePrzez5",  k1, 1, verdict<PodzielnePrzez5>,  u""},
    {"SpeedButton5", u"6",  "SpeedButton5Click", "PodzielnePrzez6",  k1, 1, verdict<PodzielnePrzez6>,  u""},
    {"SpeedButton6", u"7",  "SpeedButton6Click", "PodzielnePrzez7",  k1, 1, verdict<PodzielnePrzez7>,  u""},
    {"SpeedButton7", u"8",  "SpeedButton7Click", "PodzielnePrzez8",  k1, 1, verdict<PodzielnePrzez8>,  u""},
    {"SpeedButton8", u"9",  "SpeedButton8Click", "PodzielnePrzez9",  k1, 1, verdict<PodzielnePrzez9>,  u""},
    {"SpeedButton9", u"10", "SpeedButton9Click", "PodzielnePrzez10", k1, 1, verdict<PodzielnePrzez10>, u""},
}};
// clang-format on

const Command* findCommand(std::string_view button) {
    // Whole names are compared, so "Button1" does not match "Button10", and the first match wins.
    // The loop variable must stay a reference: the address returned is that of the row in the
    // static table, which outlives every caller, while a copy would be gone on return.
    for (const Command& c : kCommands)
        if (c.button == button) return &c;
    // No row has this name; callers must test for null before using the result.
    return nullptr;
}

}  // namespace calc
