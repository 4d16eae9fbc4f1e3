// calc-eval: runs commands of the calculator core in batch, for golden tables
// and checks from outside; see batch_eval.h for the line format. Bad lines go
// to standard error with their number, and the exit status is then 2.
#include <cstdio>
#include <cstring>
#include <string>

#include "batch_eval.h"
#include "decimal_separator.h"
#include "fp_environment.h"
#include "utf16.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Windows opens the standard streams in text mode, which turns "\n" into
// "\r\n" and stops reading at a Ctrl+Z byte: the same bytes in and out as
// everywhere else need binary mode.
void useBinaryStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

std::string readAll(std::FILE* in) {
    std::string data;
    char chunk[1 << 16];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) data.append(chunk, n);
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    calc::setFloatingPointEnvironment();
    useBinaryStreams();
    char16_t separator = calc::localeDecimalSeparator();
    for (int i = 1; i < argc; ++i) {
        std::u16string sep;
        if (std::strcmp(argv[i], "--sep") == 0 && i + 1 < argc &&
            calc::fromUtf8(argv[i + 1], sep) && sep.size() == 1) {
            separator = sep[0];
            ++i;
        } else {
            std::fputs("usage: calc-eval [--sep C] < lines\n", stderr);
            return 2;
        }
    }

    const std::string input = readAll(stdin);
    std::string output;
    output.reserve(input.size() * 2);
    std::string problem;
    int status = 0;
    std::size_t lineNumber = 0;
    for (std::size_t pos = 0; pos < input.size();) {
        std::size_t eol = input.find('\n', pos);
        if (eol == std::string::npos) eol = input.size();
        ++lineNumber;
        if (tools::evaluateLine({input.data() + pos, eol - pos}, separator, output, problem)) {
            output += '\n';
        } else {
            std::fprintf(stderr, "line %zu: %s\n", lineNumber, problem.c_str());
            status = 2;
        }
        pos = eol + 1;
    }
    std::fwrite(output.data(), 1, output.size(), stdout);
    return status;
}
