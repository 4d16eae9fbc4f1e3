#pragma once

// Helpers for tests that feed the core texts a pupil should never type.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "command_table.h"
#include "conversions.h"
#include "errors.h"
#include "fp_environment.h"
#include "long_double_view.h"
#include "run_command.h"

namespace hostile {

inline constexpr std::u16string_view kRealTail = u"' is not a valid floating point value";
inline constexpr std::u16string_view kIntegerTail = u"' is not a valid integer value";

// A text from a literal, embedded NULs included.
template <std::size_t N>
std::u16string units(const char16_t (&literal)[N]) {
    return std::u16string(literal, N - 1);
}

// A printable name for a trace: ASCII as it is, every other unit as \uXXXX,
// long texts cut.
inline std::string show(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < 40; ++i) {
        const char16_t c = text[i];
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
            out += escaped;
        }
    }
    if (text.size() > 40) out += "... (" + std::to_string(text.size()) + " units)";
    return out;
}

// Compares a message with the template around the text, unit by unit,
// without printing megabytes when they differ.
inline ::testing::AssertionResult quotes(const std::u16string& message, std::u16string_view text,
                                         std::u16string_view tail) {
    std::u16string expected = u"'";
    expected += text;
    expected += tail;
    if (message == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < message.size() && at < expected.size() && message[at] == expected[at]) ++at;
    return ::testing::AssertionFailure()
           << "message of " << message.size() << " units, expected " << expected.size()
           << "; first difference at unit " << at << ": '" << show(message.substr(at, 20))
           << "' instead of '" << show(std::u16string_view(expected).substr(at, 20)) << "'";
}

// The outcome of a conversion: its value, or the EConvertError's message.
template <typename Value>
struct Outcome {
    std::optional<Value> value;
    std::u16string message;
};

inline Outcome<long double> convertReal(std::u16string_view text, char16_t separator) {
    try {
        return {testsupport::toLongDouble(calc::textToReal(text, separator)), {}};
    } catch (const calc::EConvertError& e) {
        return {std::nullopt, e.message()};
    }
}

inline Outcome<std::int32_t> convertInteger(std::u16string_view text) {
    try {
        return {calc::textToInteger(text), {}};
    } catch (const calc::EConvertError& e) {
        return {std::nullopt, e.message()};
    }
}

// The three operand fields and the result field, nothing else.
struct Window final : calc::CommandWindow {
    std::array<std::u16string, 3> operands;
    std::u16string result = u"previous";
    calc::Text operandText(calc::Field field) const override {
        return operands[static_cast<std::size_t>(field)];
    }
    void setResultText(std::u16string_view text) override { result = text; }
};

// Every command except Potega traps a bad text: "0" and the suffix, or the
// verdict "Błąd".
inline std::u16string trappedAnswer(const calc::Command& command) {
    if (command.shape() == calc::Shape::Verdict) return u"Błąd";
    return u"0" + std::u16string(command.suffix);
}

inline bool isPotega(const calc::Command& command) { return command.routineName == "Potega"; }

}  // namespace hostile
