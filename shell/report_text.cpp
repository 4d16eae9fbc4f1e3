/*
 * Shortens a report for display by cutting out its middle and, for boxes that cannot wrap, breaks
 * up long runs. shownReportInLines starts from the result of shownReport, so its line breaks do
 * not count towards the cut. reportText is separate and deals with the closing full stop alone.
 */
#include "report_text.h"

#include <algorithm>

namespace shell {
namespace {

bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }
bool isHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// A \r\n counts once, at its \r going forwards and at its \n going backwards.
bool endsLineForwards(std::u16string_view t, std::size_t i) {
    return isLineBreak(t[i]) && !(t[i] == u'\n' && i > 0 && t[i - 1] == u'\r');
}
bool endsLineBackwards(std::u16string_view t, std::size_t i) {
    return isLineBreak(t[i]) && !(t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n');
}

}  // namespace

std::u16string reportText(std::u16string_view message) {
    std::u16string text(message);
    if (!text.empty() && static_cast<unsigned>(text.back()) > u'.') text += u'.';
    return text;
}

std::u16string shownReport(std::u16string_view text) {
    const std::size_t n = text.size();
    std::size_t head = std::min(n, kShownUnitsPerEnd);
    // Setting head to i also ends the loop, and leaves the eighth line break itself in the hidden
    // part.
    for (std::size_t i = 0, breaks = 0; i < head; ++i)
        if (endsLineForwards(text, i) && ++breaks == kShownLinesPerEnd) head = i;
    // Starting no earlier than head keeps the ends from overlapping: 500 units give head 300 and
    // tail 300, so nothing is hidden.
    std::size_t tail = std::max(head, n - std::min(n, kShownUnitsPerEnd));
    for (std::size_t i = n, breaks = 0; i-- > tail;)
        if (endsLineBackwards(text, i) && ++breaks == kShownLinesPerEnd) tail = i + 1;
    // Hiding one unit behind a one-unit ellipsis gains nothing: 601 units are shown whole, 602
    // lose two.
    if (tail - head <= 1) return std::u16string(text);
    if (head > 0 && isHigh(text[head - 1]) && isLow(text[head])) --head;
    if (tail < n && isLow(text[tail]) && isHigh(text[tail - 1])) ++tail;
    std::u16string shown(text.substr(0, head));
    shown += u'\u2026';
    shown += text.substr(tail);
    return shown;
}

std::u16string shownReportInLines(std::u16string_view report) {
    const std::u16string shown = shownReport(report);
    std::u16string lines;
    lines.reserve(shown.size() + shown.size() / kShownUnitsPerLine);
    std::size_t run = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const char16_t c = shown[i];
        if (c == u' ' || c == u'\t' || isLineBreak(c)) {
            run = 0;
        } else if (run >= kShownUnitsPerLine && !(isLow(c) && i > 0 && isHigh(shown[i - 1]))) {
            lines += u'\n';
            // The unit about to be added opens the new line, so the count restarts at 1, not 0.
            run = 1;
        } else {
            ++run;
        }
        lines += c;
    }
    return lines;
}

}  // namespace shell
