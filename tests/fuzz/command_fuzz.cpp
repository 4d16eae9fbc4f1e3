// runCommand for any of the thirty-five rows on any operand texts: trapped
// commands always write, "0" plus the suffix whenever an operand text is not
// a number, a result text of the right shape otherwise, a verdict word for
// the divisibility tests; Potega either writes or lets an error out before
// touching the result field; the environment is clean after every command.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "command_table.h"
#include "conversions.h"
#include "errors.h"
#include "fp_environment.h"
#include "fuzz_checks.h"
#include "fuzz_text.h"
#include "run_command.h"

namespace {

// Serves as the window for one run: it hands out the fuzzed operand texts and records what
// runCommand reads and writes for the checks afterwards. A field's numeric value is its index into
// operands, so it must stay within 0 to 2.
class Window final : public calc::CommandWindow {
public:
    std::array<std::u16string, 3> operands;
    std::optional<std::u16string> result;
    int writes = 0;
    mutable unsigned fieldsRead = 0;  // one bit per field

    calc::Text operandText(calc::Field field) const override {
        fieldsRead |= 1u << static_cast<unsigned>(field);
        return operands[static_cast<std::size_t>(field)];
    }
    void setResultText(std::u16string_view text) override {
        result = std::u16string(text);
        ++writes;
    }
};

bool readsAsReal(std::u16string_view text, char16_t separator) {
    try {
        calc::textToReal(text, separator);
        return true;
    } catch (const calc::EConvertError&) {
        return false;
    }
}

std::optional<std::int32_t> readsAsInteger(std::u16string_view text) {
    try {
        return calc::textToInteger(text);
    } catch (const calc::EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    // The first byte picks the row, the second the separator, and the rest fill the operands. An
    // exhausted input reads as zeros, so an empty one still runs row 0 with '.' and empty texts.
    const calc::Command& row = calc::kCommands[bytes.next() % calc::kCommands.size()];
    const char16_t separator = fuzz::separatorFrom(bytes.next());
    Window window;
    for (std::u16string& operand : window.operands) operand = bytes.text();
    // Views into window.operands in the order the row names its fields, so window must outlive
    // them. With fields 0 and 2, allowed becomes 1 | 4 = 5; a read of field 1 sets the bit worth
    // 2, which the mask check after the run catches.
    std::array<std::u16string_view, 3> args{};
    unsigned allowed = 0;
    for (std::size_t i = 0; i < row.arity; ++i) {
        args[i] = window.operands[static_cast<std::size_t>(row.fields[i])];
        allowed |= 1u << static_cast<unsigned>(row.fields[i]);
    }
    const std::u16string_view first = args[0];

    calc::setFloatingPointEnvironment();
    std::optional<std::u16string> escaped;  // the message of an error let out
    bool overflowEscaped = false;
    try {
        calc::runCommand(row, window, separator);
    } catch (const calc::EOverflow& e) {
        escaped = e.message();
        overflowEscaped = true;
    } catch (const calc::Exception& e) {
        escaped = e.message();
    }
    // Comes before the conversions further down, whose own flags could otherwise be blamed on the
    // command.
    fuzz::requireCleanEnvironment("environment after the command", first);
    fuzz::require((window.fieldsRead & ~allowed) == 0, "reads only its own fields", first);

    if (row.shape() == calc::Shape::Verdict) {
        fuzz::require(!escaped && window.writes == 1, "a verdict is always written", first);
        // A verdict row needs a non-zero number in its name, since the remainder below divides by
        // it; for 10 the digits build 1, then 10.
        int divisor = 0;  // the routine's name ends in the divisor: PodzielnePrzez2 .. 10
        for (const char c : row.routineName)
            if (c >= '0' && c <= '9') divisor = divisor * 10 + (c - '0');
        const auto n = readsAsInteger(first);
        const std::u16string_view expected = !n ? u"Błąd" : *n % divisor == 0 ? u"Tak" : u"Nie";
        fuzz::require(*window.result == expected, "the verdict of the number", first);
        return 0;
    }

    if (row.routineName == "Potega") {
        const auto base = readsAsInteger(args[0]);
        const auto exponent = readsAsInteger(args[1]);
        if (!base || !exponent) {
            // When neither text reads, the base is the one that must be quoted, which pins the
            // order in which the operands are converted.
            const std::u16string_view bad = !base ? args[0] : args[1];
            fuzz::require(escaped == fuzz::convertMessage(bad, fuzz::kIntegerTail),
                          "the first unreadable text escapes, quoted", bad);
        } else if (*exponent <= 0) {
            fuzz::require(!escaped && window.result == u"1", "x^0 and below is 1", first);
        } else if ((*base >= 2 || *base <= -2) && *exponent >= 1024) {
            // 2^1024 is the first power of two above the double range. Bases -1, 0 and 1 never
            // grow, and larger bases with smaller exponents, such as 10^400, are left to the
            // checks below, which take either outcome.
            fuzz::require(overflowEscaped, "|base|^1024 and up overflows", first);
        }
        if (escaped) {
            fuzz::require(window.writes == 0, "an escaping error leaves the result", first);
            fuzz::require(overflowEscaped || !base || !exponent, "only these errors escape", first);
        } else {
            fuzz::require(window.writes == 1, "a power that returns is written", first);
            fuzz::checkResultShape(*window.result, separator);
        }
        return 0;
    }

    fuzz::require(!escaped && window.writes == 1, "a trapped command always writes", first);
    const std::u16string& written = *window.result;
    fuzz::require(written.ends_with(row.suffix), "the suffix", written);
    // The suffix check has to pass first, or this subtraction would wrap around for a text shorter
    // than the suffix.
    const std::u16string_view number =
        std::u16string_view(written).substr(0, written.size() - row.suffix.size());
    bool allNumbers = true;
    for (std::size_t i = 0; i < row.arity; ++i)
        allNumbers = allNumbers && readsAsReal(args[i], separator);
    // Holds one way only: a "0" from readable operands passes as well, and beyond that only the
    // shape is checked.
    if (!allNumbers) fuzz::require(number == u"0", "0 when a text is not a number", written);
    fuzz::checkResultShape(number, separator);
    return 0;
}
