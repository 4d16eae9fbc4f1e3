#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

// The text the default error report shows for a message: a full stop is
// added when the last code unit is above that of "." (46), compared as
// unsigned, so letters with diacritics count as above.
std::u16string reportText(std::u16string_view message);

// How much of a long report a box shows: its start and its end, each at most
// this many code units and line breaks. A message quotes the operand whole,
// and a pasted operand can be megabytes: shown in full, a box grows far
// beyond the screen with its OK button out of reach, and laying out the text
// alone stalls the window. Every front-end shows this much and lets the
// whole report be copied.
inline constexpr std::size_t kShownUnitsPerEnd = 300;
inline constexpr int kShownLinesPerEnd = 8;

// A report as a box shows it: whole when short, else its start, an ellipsis
// (U+2026) and its end. Both ends stay readable: the quoted operand begins
// the message and what is wrong with it ends it. A line ends at \r, \n, \r\n
// or a Unicode line or paragraph separator, and no cut falls inside \r\n or
// a surrogate pair.
std::u16string shownReport(std::u16string_view report);

// The most units a line of a shown report holds in a box that cannot break a
// word itself (the Windows message box widens itself to the longest word).
inline constexpr std::size_t kShownUnitsPerLine = 64;

// The same shown report for such a box: a run of more than
// kShownUnitsPerLine units without a space or a line break is broken by a
// line break (\n), never inside a surrogate pair (that line holds one unit
// more).
std::u16string shownReportInLines(std::u16string_view report);

}  // namespace shell
