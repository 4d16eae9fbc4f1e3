// calc-eval: runs commands of the calculator core in batch, for golden tables
// and checks from outside. Reads lines BUTTON<TAB>OP1<TAB>OP2<TAB>OP3 (missing
// trailing fields are empty; \t \n \r \\ are escapes in every field) and
// prints one line per command: text<TAB>RESULT, or error<TAB>MESSAGE with the
// message as the error report shows it. Bad lines go to standard error with
// their number, and the exit status is then 2.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "decimal_separator.h"
#include "errors.h"
#include "fp_environment.h"
#include "handlers.h"
#include "report_text.h"
#include "utf16.h"

namespace {

using calc::Field;

struct Fields final : calc::CommandWindow {
    std::u16string operand[3];
    std::u16string result;
    bool written = false;
    calc::Text operandText(Field f) const override { return operand[static_cast<int>(f)]; }
    void setResultText(std::u16string_view text) override {
        result.assign(text);
        written = true;
    }
};

bool unescape(std::string_view in, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '\\': out += '\\'; break;
            default: return false;
        }
    }
    return true;
}

void appendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
}

std::string readAll(std::FILE* in) {
    std::string data;
    char chunk[1 << 16];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) data.append(chunk, n);
    return data;
}

int usage() {
    std::fputs("usage: calc-eval [--sep C] < lines\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    calc::setFloatingPointEnvironment();
    char16_t separator = 0;
    for (int i = 1; i < argc; ++i) {
        std::u16string sep;
        if (std::strcmp(argv[i], "--sep") == 0 && i + 1 < argc &&
            calc::fromUtf8(argv[i + 1], sep) && sep.size() == 1) {
            separator = sep[0];
            ++i;
        } else {
            return usage();
        }
    }
    if (separator == 0) separator = calc::localeDecimalSeparator();

    const std::string input = readAll(stdin);
    std::string output;
    output.reserve(input.size() * 2);
    int status = 0;
    Fields window;
    std::string field;
    std::size_t lineNumber = 0;

    for (std::size_t pos = 0; pos < input.size();) {
        std::size_t eol = input.find('\n', pos);
        if (eol == std::string::npos) eol = input.size();
        const std::string_view line(input.data() + pos, eol - pos);
        pos = eol + 1;
        ++lineNumber;

        auto bad = [&](const char* why) {
            std::fprintf(stderr, "line %zu: %s\n", lineNumber, why);
            status = 2;
        };
        std::vector<std::string_view> parts;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            parts.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (parts.size() > 4) {
            bad("more than four fields");
            continue;
        }
        const calc::Command* command = calc::findCommand(parts[0]);
        if (command == nullptr) {
            bad("unknown button");
            continue;
        }
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            window.operand[i].clear();
            if (static_cast<std::size_t>(i + 1) < parts.size())
                ok = ok && unescape(parts[i + 1], field) && calc::fromUtf8(field, window.operand[i]);
        }
        if (!ok) {
            bad("malformed field (unknown escape or invalid UTF-8)");
            continue;
        }

        window.written = false;
        try {
            calc::runCommand(*command, window, separator);
            output += "text\t";
            appendEscaped(output, calc::toUtf8(window.result));
        } catch (const calc::Exception& e) {
            output += "error\t";
            appendEscaped(output, calc::toUtf8(calc::reportText(e.message())));
        }
        output += '\n';
    }
    std::fwrite(output.data(), 1, output.size(), stdout);
    return status;
}
