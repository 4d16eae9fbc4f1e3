/*
 * Cuts one input line at its tabs, looks up the command named by the first part, unescapes and
 * converts the other three into the operands of a `Fields`, and runs the command on it. The
 * result, or the message of a `calc::Exception`, goes to `output`. A bad line is refused before
 * its command runs, with `output` untouched.
 */
#include "batch_eval.h"

#include <array>

#include "batch_format.h"
#include "errors.h"
#include "report_text.h"
#include "run_command.h"
#include "utf16.h"

namespace tools {
namespace {

struct Fields final : calc::CommandWindow {
    std::array<std::u16string, 3> operand;
    std::u16string result;
    calc::Text operandText(calc::Field f) const override {
        return operand[static_cast<std::size_t>(f)];
    }
    void setResultText(std::u16string_view text) override { result.assign(text); }
};

}  // namespace

bool evaluateLine(std::string_view line, char16_t separator, std::string& output,
                  std::string& problem) {
    if (line.find('\r') != std::string_view::npos) {
        problem = "a raw carriage return (a field writes it as \\r)";
        return false;
    }
    std::array<std::string_view, 4> parts{};
    std::size_t count = 0;
    // A tab at the end opens one more, empty part, so three operands followed by a tab are refused
    // as more than four fields.
    for (std::size_t start = 0;; ++count) {
        if (count == parts.size()) {
            problem = "more than four fields";
            return false;
        }
        const std::size_t tab = line.find('\t', start);
        parts[count] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    const calc::Command* command = calc::findCommand(parts[0]);
    if (command == nullptr) {
        problem = "unknown button " + quotedForReport(parts[0]);
        return false;
    }
    // The window outlives the call and still holds the previous line's operands, so missing fields
    // go through the loop too, as empty text.
    thread_local Fields window;
    thread_local std::string field;
    for (std::size_t i = 0; i < 3; ++i) {
        const char* wrong = !unescapeField(parts[i + 1], field)         ? "an unknown escape"
                            : !calc::fromUtf8(field, window.operand[i]) ? "not UTF-8"
                                                                        : nullptr;
        if (wrong) {
            problem = "operand " + std::to_string(i + 1) + " " + quotedForReport(parts[i + 1]) +
                      ": " + wrong;
            return false;
        }
    }
    try {
        calc::runCommand(*command, window, separator);
        // Added only after the command has returned: an exception from it leaves no `text` tag in
        // front of `error`.
        output += "text\t";
        appendEscaped(output, calc::toUtf8(window.result));
    } catch (const calc::Exception& e) {
        output += "error\t";
        appendEscaped(output, calc::toUtf8(shell::reportText(e.message())));
    }
    return true;
}

}  // namespace tools
