// calc-eval's reports quote input safely, and its separator rule refuses
// every character that would make an answer or an operand read two ways.
#include "batch_format.h"

#include <gtest/gtest.h>

#include <string>

#include "batch_eval.h"
#include "batch_separator.h"

namespace {

// Lets the table below spell out an expected text by its parts and a count, where an escape takes
// several characters in the quoted form.
std::string repeated(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// GCC 12 sees its own inlined std::string copies of this table reach past
// their objects (a known false alarm on libstdc++'s char_traits).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
// Compares quotedForReport with the exact text for each row. The rows fix a limit of 40 source
// characters: 40 letters are quoted whole, while a 41st is dropped for an ellipsis and the total
// size in bytes.
TEST(ReportQuote, EscapesWhatCouldActOnATerminalAndCutsLongTexts) {
    struct Case {
        const char* what;
        std::string text;
        std::string quoted;
    };
    const std::string forty(40, 'A');
    const Case cases[] = {
        {"plain", "Button99", "'Button99'"},
        {"empty", "", "''"},
        {"the format's escapes", "a\tb\nc\rd\\e", "'a\\tb\\nc\\rd\\\\e'"},
        {"NUL does not end the quote", std::string("Button1\0x", 9), "'Button1\\x00x'"},
        {"terminal escape sequence", "\x1b[2J\x1b]0;t\x07", "'\\x1B[2J\\x1B]0;t\\x07'"},
        {"DEL", "a\x7f", "'a\\x7F'"},
        {"C1 control (CSI)",
         "a\xc2\x9b"
         "31m",
         "'a\\u009B31m'"},
        {"bidirectional override",
         "ab\xe2\x80\xae"
         "cd",
         "'ab\\u202Ecd'"},
        {"zero-width space and BOM", "\xe2\x80\x8b\xef\xbb\xbf", "'\\u200B\\uFEFF'"},
        {"Polish letters stay", "Zażółć", "'Zażółć'"},
        {"a byte that is not UTF-8",
         "a\xff"
         "b",
         "'a\\xFFb'"},
        {"an overlong form", "\xc0\xaf", "'\\xC0\\xAF'"},
        {"a lone surrogate (WTF-8)", "\xed\xa0\x80", "'\\xED\\xA0\\x80'"},
        {"a truncated sequence at the end", "a\xe2\x80", "'a\\xE2\\x80'"},
        {"exactly the limit", forty, "'" + forty + "'"},
        {"one past the limit", forty + "B", "'" + forty + "\u2026' (41 bytes in all)"},
        {"characters, not bytes, count", repeated("\xc5\xbc", 1) + repeated("x", 40),
         repeated("'\xc5\xbc", 1) + repeated("x", 39) + "\u2026' (42 bytes in all)"},
        {"an escape counts as one character", repeated("\x1b", 50),
         repeated("'", 1) + repeated("\\x1B", 40) + "\u2026' (50 bytes in all)"},
        {"a huge text", std::string(10'000'000, 'Q'),
         "'" + std::string(40, 'Q') + "\u2026' (10000000 bytes in all)"},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message; EXPECT_EQ does not stop the loop, so one run shows
        // all the rows that differ.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tools::quotedForReport(c.text), c.quoted);
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Feeds evaluateLine one malformed line at a time and checks the whole problem text, so input
// echoed in a report has to go through the same quoting as in the test above.
TEST(ReportQuote, BadLinesQuoteTheirText) {
    struct Case {
        std::string line;
        std::string problem;
    };
    // The fields are split at tabs, with the button first and operands numbered from 1, so the bad
    // byte in the third field is reported as operand 2. The backslash in the unknown escape comes
    // out doubled, as quoting escapes it too.
    const Case cases[] = {
        {std::string("Button1\0x\t1", 11), "unknown button 'Button1\\x00x'"},
        {"\x1b[31mRed\t1", "unknown button '\\x1B[31mRed'"},
        {"Button1\t1\\q", "operand 1 '1\\\\q': an unknown escape"},
        {"Button1\t1\t\xff", "operand 2 '\\xFF': not UTF-8"},
        {"Button1\t1\t2\t3\t4", "more than four fields"},
        {"Button1\t1\r\t2", "a raw carriage return (a field writes it as \\r)"},
    };
    for (const Case& c : cases) {
        // The line is quoted for the trace as well, so a failing row does not send its raw escape
        // sequence to the terminal.
        SCOPED_TRACE(tools::quotedForReport(c.line));
        std::string output, problem;
        EXPECT_FALSE(tools::evaluateLine(c.line, u',', output, problem));
        EXPECT_EQ(problem, c.problem);
        // A refused line must leave output empty, or a caller could print part of an answer beside
        // the report.
        EXPECT_EQ(output, "");
    }
}

// separatorRefusal returns a reason for a refused character and null for an accepted one. Some
// characters fit two reasons, and the rows fix which one wins: "E" is named as the exponent letter
// though it is also a hexadecimal digit, and a tab as a control character though it is also white
// space.
TEST(BatchSeparator, RefusesWhatAnswersOrOperandsUseAndTakesTheRest) {
    struct Case {
        char16_t c;
        const char* refusal;  // nullptr: accepted
    };
    const Case cases[] = {
        {u',', nullptr},
        {u'.', nullptr},
        {u'\u066B', nullptr},  // Arabic decimal separator
        {u'\u00B7', nullptr},
        {u'/', nullptr},
        {u'\'', nullptr},
        {u'G', nullptr},
        {u'0', "a digit"},
        {u'5', "a digit"},
        {u'9', "a digit"},
        {u'+', "a sign"},
        {u'-', "a sign"},
        {u'E', "the exponent letter"},
        {u'e', "the exponent letter"},
        {u'$', "part of a hexadecimal integer"},
        {u'x', "part of a hexadecimal integer"},
        {u'X', "part of a hexadecimal integer"},
        {u'A', "part of a hexadecimal integer"},
        {u'f', "part of a hexadecimal integer"},
        {u'\\', "the escape character of the line format"},
        {u' ', "a space or an invisible character"},
        {u'\u00A0', "a space or an invisible character"},
        {u'\u2009', "a space or an invisible character"},
        {u'\u200B', "a space or an invisible character"},
        {u'\u2028', "a space or an invisible character"},
        {u'\u202E', "a space or an invisible character"},
        {u'\u3000', "a space or an invisible character"},
        {u'\uFEFF', "a space or an invisible character"},
        {u'\t', "a control character"},
        {u'\n', "a control character"},
        {u'\r', "a control character"},
        {u'\0', "a control character"},
        {u'\x1B', "a control character"},
        {u'\x7F', "a control character"},
        {u'\u0085', "a control character"},
        {u'\xD800', "half of a surrogate pair"},
        {u'\xDFFF', "half of a surrogate pair"},
    };
    for (const Case& c : cases) {
        // The cast makes the trace print the character's code as a number, in hexadecimal through
        // std::hex.
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << int(c.c));
        const char* refusal = tools::separatorRefusal(c.c);
        // EXPECT_STREQ compares the characters, not the pointers. In the other branch the reason
        // is streamed only after a failed check, when it is known not to be null.
        if (c.refusal)
            EXPECT_STREQ(refusal, c.refusal);
        else
            EXPECT_EQ(refusal, nullptr) << refusal;
    }
}

}  // namespace
