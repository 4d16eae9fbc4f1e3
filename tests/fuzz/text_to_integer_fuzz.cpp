// textToInteger on any text: exactly the value of the reference reading, or
// EConvertError with the exact message where that rejects; the conversion
// touches no floating point, so the environment stays clean.
#include <cstdint>
#include <string>

#include "conversions.h"
#include "errors.h"
#include "fp_environment.h"
#include "fuzz_checks.h"
#include "fuzz_text.h"
#include "reference_grammar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes bytes(data, size);
    const std::u16string text = bytes.text();
    const auto expected = fuzz::readInteger(text);

    calc::setFloatingPointEnvironment();
    try {
        const std::int32_t value = calc::textToInteger(text);
        fuzz::requireCleanEnvironment("environment after an accepted text", text);
        fuzz::require(expected.has_value(), "rejects what the grammar rejects", text);
        fuzz::require(value == *expected, "the value of the text", text);
    } catch (const calc::EConvertError& e) {
        fuzz::requireCleanEnvironment("environment after a rejected text", text);
        fuzz::require(!expected.has_value(), "accepts what the grammar accepts", text);
        fuzz::require(e.message() == fuzz::convertMessage(text, fuzz::kIntegerTail),
                      "the message quotes the whole text", text);
    }
    bool ok = false;
    const std::int32_t quiet = calc::readInteger(text, ok);
    fuzz::require(ok == expected.has_value(), "readInteger refuses what the grammar rejects", text);
    fuzz::require(quiet == expected.value_or(0), "readInteger gives the value, 0 for a refusal",
                  text);
    return 0;
}
