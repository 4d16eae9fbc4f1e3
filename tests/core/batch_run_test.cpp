// calc-eval's run over whole streams: answers as it reads, line endings,
// bad lines among good ones, and read and write failures. Uses glibc's
// custom streams to watch what is read and written when.
#include "batch_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fp_environment_fixture.h"

namespace {

using BatchRun = calc_test::InProgramFpEnvironment;

// A stream's whole text once closed.
class MemoryOut {
public:
    MemoryOut() : file_(open_memstream(&data_, &size_)) {}
    // Closing comes before freeing because the stream still uses the buffer; after that, the
    // memory from open_memstream belongs to the caller.
    ~MemoryOut() {
        if (file_) std::fclose(file_);
        std::free(data_);
    }
    std::FILE* file() { return file_; }
    // data_ and size_ are up to date only after a flush. Passing the length keeps any NUL inside
    // the text.
    std::string text() {
        std::fflush(file_);
        return {data_, size_};
    }

private:
    // These two are declared before file_ so that they are initialised first; in the other order
    // their initialisers would overwrite what open_memstream had stored in them.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

struct Outcome {
    std::string out, err;
    int status;
};

// With a stream passed as out, the answers go there and Outcome::out stays empty; the reports are
// captured either way.
Outcome run(std::FILE* in, std::FILE* out = nullptr) {
    MemoryOut answers, reports;
    Outcome o;
    o.status = tools::runBatch(in, out ? out : answers.file(), reports.file(), u',');
    o.out = answers.text();
    o.err = reports.text();
    return o;
}

// fmemopen reads straight from copy, so copy has to outlive the stream.
Outcome run(const std::string& input) {
    std::string copy = input;
    std::FILE* in = fmemopen(copy.data(), copy.size(), "r");
    if (copy.empty()) in = std::fopen("/dev/null", "r");
    const Outcome o = run(in);
    std::fclose(in);
    return o;
}

TEST_F(BatchRun, EndsLinesAtALineFeedOrCarriageReturnAndLineFeedAndGoesOnAfterBadLines) {
    struct Case {
        const char* what;
        std::string input, out, err;
        int status;
    };
    const Case cases[] = {
        {"line feed", "Button1\t1\t2\n", "text\t3\n", "", 0},
        {"carriage return and line feed", "Button1\t1\t2\r\nButton1\t1,5\t2\r\n",
         "text\t3\ntext\t3,5\n", "", 0},
        {"carriage return at the end of the input", "Button1\t1\t2\r", "text\t3\n", "", 0},
        {"no line feed at the end", "Button1\t1\t2", "text\t3\n", "", 0},
        {"no input", "", "", "", 0},
        {"one carriage return too many", "Button1\t1\t2\r\r\n", "",
         "line 1: a raw carriage return (a field writes it as \\r)\n", 2},
        {"a carriage return inside a field", "Button1\t1\r2\n", "",
         "line 1: a raw carriage return (a field writes it as \\r)\n", 2},
        {"an empty line", "\n", "", "line 1: unknown button ''\n", 2},
        {"bad lines among good ones", "X\nButton1\t1\t2\nButton1\t1\t2\t3\t4\nButton3\t5\t7\n",
         "text\t3\ntext\t-2\n", "line 1: unknown button 'X'\nline 3: more than four fields\n", 2},
        {"a NUL inside a line", std::string("Button1\0\t1\nButton1\t1\t2\n", 22), "text\t3\n",
         "line 1: unknown button 'Button1\\x00'\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = run(c.input);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.status, c.status);
    }
}

// An input of many megabytes made on the fly, and an output that notes how
// much input had been read when the first answers came out.
struct Watched {
    std::size_t lines = 0;   // to serve
    std::size_t served = 0;  // bytes read so far
    // Taken from served on the first write, which writeAnswers recognises by written still being
    // empty.
    std::size_t servedAtFirstWrite = 0;
    std::string written;
    int failReadWith = 0;  // once everything is served, fail with this errno
    int failWriteWith = 0;
};

// Serves whole 12-byte lines while they fit: a 4096-byte buffer gets 341 of them, 4092 bytes.
// Returning 0 means the end of the input, so the buffer must hold at least one line.
ssize_t readLines(void* cookie, char* buffer, std::size_t size) {
    auto& w = *static_cast<Watched*>(cookie);
    static const std::string line = "Button1\t1\t2\n";
    std::size_t n = 0;
    while (n + line.size() <= size && w.served / line.size() < w.lines) {
        line.copy(buffer + n, line.size());
        n += line.size();
        w.served += line.size();
    }
    // Waiting for a call that has nothing left to serve puts the failure after all the good lines.
    if (n == 0 && w.failReadWith) {
        errno = w.failReadWith;
        return -1;
    }
    return static_cast<ssize_t>(n);
}

ssize_t writeAnswers(void* cookie, const char* buffer, std::size_t size) {
    auto& w = *static_cast<Watched*>(cookie);
    if (w.failWriteWith) {
        errno = w.failWriteWith;
        // A cookie's write function signals failure by returning 0, not a negative number; errno
        // carries the cause.
        return 0;
    }
    if (w.written.empty()) w.servedAtFirstWrite = w.served;
    w.written.append(buffer, size);
    return static_cast<ssize_t>(size);
}

// The null entries leave the stream without seek and close functions. The stream keeps a pointer
// to w, so w must live until fclose.
std::FILE* watchedIn(Watched& w) {
    return fopencookie(&w, "r", {readLines, nullptr, nullptr, nullptr});
}
std::FILE* watchedOut(Watched& w) {
    return fopencookie(&w, "w", {nullptr, writeAnswers, nullptr, nullptr});
}

// Each input line has 12 bytes and each answer 7, so 24,000,000 bytes are read and 14,000,000
// written. A run that collected its input first would have read all 24 MB before the first write,
// well over the limit of 1,000,000.
TEST_F(BatchRun, AnswersWhileReadingSoMemoryFollowsTheLineNotTheInput) {
    Watched w;
    w.lines = 2'000'000;  // 24 MB of input
    std::FILE* in = watchedIn(w);
    std::FILE* out = watchedOut(w);
    const Outcome o = run(in, out);
    std::fclose(in);
    // Closing flushes what stdio may still hold, so it has to come before the checks on written.
    std::fclose(out);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(w.served, w.lines * 12);
    EXPECT_GT(w.servedAtFirstWrite, 0u);
    EXPECT_LT(w.servedAtFirstWrite, 1'000'000u) << "the first answers waited for the input";
    ASSERT_EQ(w.written.size(), w.lines * 7);
    // Checks which characters occur, not their order; together with the exact size it catches
    // stray output cheaply.
    EXPECT_EQ(w.written.find_first_not_of("text\t3\n"), std::string::npos);
}

TEST_F(BatchRun, AReadFailureIsReportedAfterTheLinesReadBefore) {
    Watched w;
    w.lines = 2;
    w.failReadWith = EIO;
    std::FILE* in = watchedIn(w);
    const Outcome o = run(in);
    std::fclose(in);
    EXPECT_EQ(o.out, "text\t3\ntext\t3\n");
    EXPECT_EQ(o.err, "calc-eval: cannot read the input: Input/output error\n");
    EXPECT_EQ(o.status, 2);

    // On Linux a directory opens for reading but fails at the first read, which gives a failure
    // with no lines before it.
    std::FILE* directory = std::fopen("/", "r");
    ASSERT_NE(directory, nullptr);
    const Outcome d = run(directory);
    std::fclose(directory);
    EXPECT_EQ(d.out, "");
    EXPECT_EQ(d.err, "calc-eval: cannot read the input: Is a directory\n");
    EXPECT_EQ(d.status, 2);
}

TEST_F(BatchRun, AWriteFailureIsReported) {
    struct Case {
        int error;
        const char* err;
    };
    for (const Case& c : {Case{EPIPE, "calc-eval: cannot write the answers: Broken pipe\n"},
                          Case{ENOSPC,
                               "calc-eval: cannot write the answers: No space left on "
                               "device\n"}}) {
        SCOPED_TRACE(c.err);
        // One line makes 7 bytes, which fit in the stream's buffer, so the failure shows only at a
        // flush; 100,000 lines make 700,000 bytes and hit it during the run. Both must give the
        // same single report.
        for (const std::size_t lines : {std::size_t{1}, std::size_t{100'000}}) {
            SCOPED_TRACE(testing::Message() << lines << " lines");
            Watched w;
            w.lines = lines;
            w.failWriteWith = c.error;
            std::FILE* in = watchedIn(w);
            std::FILE* out = watchedOut(w);
            const Outcome o = run(in, out);
            std::fclose(in);
            std::fclose(out);
            EXPECT_EQ(o.err, c.err);
            EXPECT_EQ(o.status, 2);
        }
    }
    // A real device whose writes fail with ENOSPC, to confirm the result without the custom
    // stream.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::string input = "Button1\t1\t2\n";
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    const Outcome o = run(in, full);
    std::fclose(in);
    std::fclose(full);
    EXPECT_EQ(o.err, "calc-eval: cannot write the answers: No space left on device\n");
    EXPECT_EQ(o.status, 2);
}

}  // namespace
