#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tools {

// calc-eval's line format writes a tab, a line feed, a carriage return and a
// backslash inside a field as \t \n \r \\.

// Reads the escapes back into `out`; false for an unknown escape or a
// backslash at the end.
bool unescapeField(std::string_view in, std::string& out);

// Appends `text` to `out` with those four characters escaped.
void appendEscaped(std::string& out, std::string_view text);

// A text from the input as a report on standard error shows it, between
// single quotes: escaped as the format escapes, every other character that
// could act on a terminal or hide itself (control characters, bytes that are
// not UTF-8, bidirectional overrides) as \xHH or \uHHHH, and cut after
// `kReportedCharacters` characters with "…" and the text's whole length in
// bytes, so that a huge text cannot flood the report.
inline constexpr std::size_t kReportedCharacters = 40;
std::string quotedForReport(std::string_view text);

}  // namespace tools
