#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "basic_arithmetic.h"
#include "conversions.h"
#include "obliczenia.h"

namespace calc {

enum class Field : std::uint8_t { Skladnik1, Skladnik2, Skladnik3 };

enum class Shape : std::uint8_t {
    Numeric,  // a double written as result text, then the suffix
    Verdict,  // "Tak", "Nie" or "Błąd", written as it stands
};

// The operand texts in argument order, and the separator for real operands.
struct Arguments {
    std::array<Text, 3> texts;
    char16_t separator;
};

using NumericRoutine = double (*)(const Arguments&);
using VerdictRoutine = std::u16string_view (*)(const Arguments&);

// What a routine reads its operand texts as: real numbers (it takes the
// decimal separator) or whole numbers (it does not).
enum class Operands : std::uint8_t { Real, Whole };

// A routine adapted to the table's uniform signature, and how it reads.
struct Routine {
    std::variant<NumericRoutine, VerdictRoutine> call;
    Operands operands;
};

// One button's command. Its caption and everything else the window shows
// belong to the button's control row, which finds this row by its name.
struct Command {
    std::string_view button;       // control name, e.g. "Button20"; its handler is this + "Click"
    std::string_view routineName;  // e.g. "PoleTrapezu"
    std::array<Field, 3> fields;   // read in this order, the first `arity` of them
    std::uint8_t arity;
    Routine routine;
    std::u16string_view suffix;  // numeric commands only; may be empty

    constexpr Shape shape() const {
        return routine.call.index() == 0 ? Shape::Numeric : Shape::Verdict;
    }
};

namespace rows {

// Adapts a routine of one, two or three texts (with or without the
// separator) to the table's uniform signature.
template <auto F>
auto adapt(const Arguments& a) {
    const auto& t = a.texts;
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
inline constexpr Operands operandsOf =
    std::invocable<decltype(F), Text, char16_t> ||
            std::invocable<decltype(F), Text, Text, char16_t> ||
            std::invocable<decltype(F), Text, Text, Text, char16_t>
        ? Operands::Real
        : Operands::Whole;

template <auto F>
inline constexpr Routine numeric = {NumericRoutine{adapt<F>}, operandsOf<F>};
template <auto F>
inline constexpr Routine verdict = {VerdictRoutine{adapt<F>}, operandsOf<F>};

inline constexpr std::array<Field, 3> k1 = {Field::Skladnik1};
inline constexpr std::array<Field, 3> k12 = {Field::Skladnik1, Field::Skladnik2};
inline constexpr std::array<Field, 3> k123 = {Field::Skladnik1, Field::Skladnik2, Field::Skladnik3};

}  // namespace rows

// Every command, one row per button. The rows are constant expressions, so
// the control table binds each button to its row by name while compiling.
// clang-format off
inline constexpr auto kCommands = [] {
    using namespace rows;
    return std::to_array<Command>({
        {"Button1",      "Sumuj",              k12,  2, numeric<Sumuj>,              u""},
        {"Button2",      "Pomnoz",             k12,  2, numeric<Pomnoz>,             u""},
        {"Button3",      "Odejmij",            k12,  2, numeric<Odejmij>,            u""},
        {"Button4",      "Podziel",            k12,  2, numeric<Podziel>,            u""},
        {"Button5",      "TBnaGB",             k1,   1, numeric<TBnaGB>,             u" GB"},
        {"Button6",      "GBnaMB",             k1,   1, numeric<GBnaMB>,             u" MB"},
        {"Button7",      "MBnaKB",             k1,   1, numeric<MBnaKB>,             u" KB"},
        {"Button8",      "KBnaB",              k1,   1, numeric<KBnaB>,              u" B"},
        {"Button9",      "BnaBit",             k1,   1, numeric<BnaBit>,             u" b"},
        {"Button10",     "BitNaB",             k1,   1, numeric<BitNaB>,             u" B"},
        {"Button11",     "BnaKB",              k1,   1, numeric<BnaKB>,              u" KB"},
        {"Button12",     "KBnaMB",             k1,   1, numeric<KBnaMB>,             u" MB"},
        {"Button13",     "MBnaGB",             k1,   1, numeric<MBnaGB>,             u" GB"},
        {"Button14",     "GBnaTB",             k1,   1, numeric<GBnaTB>,             u" TB"},
        {"Button15",     "Potega",             k12,  2, numeric<Potega>,             u""},
        {"Button16",     "Pierwiastek",        k1,   1, numeric<Pierwiastek>,        u""},
        {"Button17",     "PoleTrojkata",       k12,  2, numeric<PoleTrojkata>,       u""},
        {"Button18",     "PoleKwadratu",       k1,   1, numeric<PoleKwadratu>,       u""},
        {"Button19",     "PoleProstokata",     k12,  2, numeric<PoleProstokata>,     u""},
        {"Button20",     "PoleTrapezu",        k123, 3, numeric<PoleTrapezu>,        u""},
        {"Button21",     "PoleRombu",          k12,  2, numeric<PoleRombu>,          u""},
        {"Button22",     "PoleRownolegloboku", k12,  2, numeric<PoleRownolegloboku>, u""},
        {"Button23",     "CiezarNaZiemi",      k1,   1, numeric<CiezarNaZiemi>,      u"N"},
        {"Button24",     "MasaNaZiemi",        k1,   1, numeric<MasaNaZiemi>,        u"kg"},
        {"Button25",     "CiezarNaKsiezycu",   k1,   1, numeric<CiezarNaKsiezycu>,   u"N"},
        {"Button26",     "MasaNaKsiezycu",     k1,   1, numeric<MasaNaKsiezycu>,     u"kg"},
        {"SpeedButton1", "PodzielnePrzez2",    k1,   1, verdict<PodzielnePrzez2>,    u""},
        {"SpeedButton2", "PodzielnePrzez3",    k1,   1, verdict<PodzielnePrzez3>,    u""},
        {"SpeedButton3", "PodzielnePrzez4",    k1,   1, verdict<PodzielnePrzez4>,    u""},
        {"SpeedButton4", "PodzielnePrzez5",    k1,   1, verdict<PodzielnePrzez5>,    u""},
        {"SpeedButton5", "PodzielnePrzez6",    k1,   1, verdict<PodzielnePrzez6>,    u""},
        {"SpeedButton6", "PodzielnePrzez7",    k1,   1, verdict<PodzielnePrzez7>,    u""},
        {"SpeedButton7", "PodzielnePrzez8",    k1,   1, verdict<PodzielnePrzez8>,    u""},
        {"SpeedButton8", "PodzielnePrzez9",    k1,   1, verdict<PodzielnePrzez9>,    u""},
        {"SpeedButton9", "PodzielnePrzez10",   k1,   1, verdict<PodzielnePrzez10>,   u""},
    });
}();
// clang-format on

// The place in kCommands of the row of a control name, or kCommands.size().
constexpr std::size_t commandIndex(std::string_view button) {
    std::size_t i = 0;
    while (i < kCommands.size() && kCommands[i].button != button) ++i;
    return i;
}

// The row of a control name, or nullptr.
constexpr const Command* findCommand(std::string_view button) {
    const std::size_t i = commandIndex(button);
    return i < kCommands.size() ? &kCommands[i] : nullptr;
}

// The longest suffix of any row: what a result line holds beyond the number.
inline constexpr std::size_t kLongestSuffix = [] {
    std::size_t n = 0;
    for (const Command& c : kCommands) n = std::max(n, c.suffix.size());
    return n;
}();

}  // namespace calc
