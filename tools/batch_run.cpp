#include "batch_run.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "batch_eval.h"

namespace tools {
namespace {

// Lines of the input, read in blocks; a line is held whole only while it is
// answered.
class LineReader {
public:
    explicit LineReader(std::FILE* in) : in_(in) {}

    // The next line, without its line feed and a carriage return before it;
    // false at the end of the input or when reading failed (error() says).
    // If the line does not fit in memory, its rest is skipped and
    // std::bad_alloc thrown, so the next call reads the line after it.
    bool next(std::string& line) {
        line.clear();
        bool any = false;
        bool skipping = false;
        for (;;) {
            if (pos_ == end_ && !refill()) break;
            any = true;
            const char* start = buffer_ + pos_;
            const auto* eol = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
            const std::size_t n = eol ? static_cast<std::size_t>(eol - start) : end_ - pos_;
            if (!skipping) {
                try {
                    line.append(start, n);
                } catch (const std::bad_alloc&) {
                    std::string().swap(line);
                    skipping = true;
                }
            }
            pos_ += n;
            if (eol) {
                ++pos_;
                break;
            }
        }
        if (skipping) throw std::bad_alloc();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return any;
    }
    int error() const { return error_; }

private:
    bool refill() {
        pos_ = 0;
        end_ = std::fread(buffer_, 1, sizeof buffer_, in_);
        if (end_ == 0 && std::ferror(in_)) error_ = errno ? errno : EIO;
        return end_ > 0;
    }

    std::FILE* in_;
    char buffer_[1 << 16];
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    int error_ = 0;
};

int failed(std::FILE* err, const char* what, int error) {
    std::fprintf(err, "calc-eval: cannot %s: %s\n", what, std::strerror(error));
    return 2;
}

}  // namespace

int runBatch(std::FILE* in, std::FILE* out, std::FILE* err, char16_t separator) {
    LineReader reader(in);
    std::string line;
    std::string answer;
    std::string problem;
    int status = 0;
    for (std::size_t lineNumber = 1;; ++lineNumber) {
        answer.clear();
        bool good = false;
        try {
            if (!reader.next(line)) break;
            good = evaluateLine(line, separator, answer, problem);
        } catch (const std::bad_alloc&) {
            problem = "out of memory: the line is too long to be held";
            // The line's memory is given back before the next one.
            std::string().swap(line);
            std::string().swap(answer);
        }
        if (!good) {
            std::fprintf(err, "line %zu: %s\n", lineNumber, problem.c_str());
            status = 2;
            continue;
        }
        answer += '\n';
        errno = 0;
        if (std::fwrite(answer.data(), 1, answer.size(), out) != answer.size())
            return failed(err, "write the answers", errno ? errno : EIO);
    }
    if (reader.error()) {
        std::fflush(out);
        return failed(err, "read the input", reader.error());
    }
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out))
        return failed(err, "write the answers", errno ? errno : EIO);
    return status;
}

}  // namespace tools
