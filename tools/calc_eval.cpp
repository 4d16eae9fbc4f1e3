// calc-eval: runs commands of the calculator core in batch, for golden tables
// and checks from outside; see batch_eval.h for the line format and
// batch_run.h for how lines are read, answered and reported.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "batch_run.h"
#include "batch_separator.h"
#include "command_table.h"
#include "decimal_separator.h"
#include "fp_environment.h"
#include "utf16.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#elif defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <unistd.h>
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

#ifdef __EMSCRIPTEN__
// Emscripten's isatty says yes for the standard streams whatever they are;
// node knows.
EM_JS(int, nodeStdoutIsTerminal, (), { return require('tty').isatty(1) ? 1 : 0; });
#endif

// Answers for a terminal go out line by line; into a pipe or a file they go
// in large blocks. glibc does so by itself, but Emscripten's C library keeps
// stdout line-buffered everywhere, which costs node two writes per answer.
void bufferOutputUnlessTerminal() {
#ifdef _WIN32
    const bool terminal = _isatty(_fileno(stdout)) != 0;
#elif defined(__EMSCRIPTEN__)
    const bool terminal = nodeStdoutIsTerminal() != 0;
#else
    const bool terminal = isatty(fileno(stdout)) != 0;
#endif
    if (!terminal) std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
}

constexpr const char* kUsage =
    "usage: calc-eval [--sep C] < lines\n"
    "       calc-eval --list-commands\n"
    "Each input line is BUTTON<TAB>OP1<TAB>OP2<TAB>OP3 (missing trailing fields are\n"
    "empty; \\t \\n \\r \\\\ stand for a tab, a line feed, a carriage return and a\n"
    "backslash). Each answer line is text<TAB>RESULT or error<TAB>MESSAGE, escaped\n"
    "the same way. A bad line is reported on standard error as \"line N: REASON\".\n"
    "  --sep C   the decimal separator, one character (default: the locale's)\n"
    "  --list-commands  every command, one line each:\n"
    "            BUTTON<TAB>ROUTINE<TAB>FIELDS<TAB>RESULT<TAB>OPERANDS, where FIELDS\n"
    "            are the operand fields read, in order (e.g. 1,2), RESULT is number\n"
    "            or verdict, OPERANDS real or whole\n"
    "  --help    this text\n"
    "Exit status: 0 when every line was answered, 2 otherwise (a bad line, a\n"
    "read or write failure, a wrong option).\n";

// Writes `text` to standard output; a failure is reported like any other
// write failure (a closed or full output would otherwise pass unseen).
int writeOut(const std::string& text, const char* what) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (written && std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno ? errno : EIO;
    std::fprintf(stderr, "calc-eval: cannot write %s: %s\n", what, std::strerror(error));
    return 2;
}

std::string commandList() {
    std::string list;
    for (const calc::Command& c : calc::kCommands) {
        list.append(c.button).append("\t").append(c.routineName).append("\t");
        for (std::size_t i = 0; i < c.arity; ++i) {
            if (i > 0) list += ',';
            list += static_cast<char>('1' + static_cast<int>(c.fields[i]));
        }
        list += c.shape() == calc::Shape::Numeric ? "\tnumber" : "\tverdict";
        list += c.routine.operands == calc::Operands::Real ? "\treal\n" : "\twhole\n";
    }
    return list;
}

int usageError(const std::string& message) {
    std::fprintf(stderr, "calc-eval: %s\n", message.c_str());
    std::fputs(kUsage, stderr);
    return 2;
}

int run(int argc, char** argv) {
    calc::setFloatingPointEnvironment();
    useBinaryStreams();
    bufferOutputUnlessTerminal();
    char16_t separator = calc::localeDecimalSeparator();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) return writeOut(kUsage, "the usage");
        if (std::strcmp(argv[i], "--list-commands") == 0)
            return writeOut(commandList(), "the commands");
        if (std::strcmp(argv[i], "--sep") != 0) return usageError("unknown option");
        if (++i == argc) return usageError("--sep needs a character");
        std::u16string sep;
        if (!calc::fromUtf8(argv[i], sep) || sep.size() != 1)
            return usageError("--sep takes exactly one character of the Basic Multilingual Plane");
        if (const char* why = tools::separatorRefusal(sep[0]))
            return usageError(std::string("--sep cannot be ") + why +
                              ": answers and operands would read two ways");
        separator = sep[0];
    }
    return tools::runBatch(stdin, stdout, stderr, separator);
}

int guardedRun(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("calc-eval: out of memory\n", stderr);
        return 2;
    }
}

}  // namespace

#ifdef _WIN32
// Windows gives main its arguments in the ANSI code page, which holds few
// separators (any other becomes "?"): take them as UTF-16 and pass on UTF-8.
int wmain(int argc, wchar_t** wideArgv) {
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(calc::toUtf8(reinterpret_cast<const char16_t*>(wideArgv[i])));
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    return guardedRun(argc, argv.data());
}
#else
int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader gone away is a write failure to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return guardedRun(argc, argv);
}
#endif
