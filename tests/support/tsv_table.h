#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The tests' tables (tests/data/*.tsv) as every suite reads them: one row a
// line, its fields apart by tabs and taken to the letter. There is no quoting
// and no escape: a table whose fields need a tab or a line break writes its
// own escape, as the golden tables do for calc-eval, and its test reads that.
// Empty lines and lines that start with '#' are comments; a carriage return
// ending a line is dropped. A table that is not the shape its test expects
// throws tsv::Error naming the file and the line, which fails the test.
namespace kalkulator::tsv {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Row {
    int line = 0;  // in the file, from 1
    std::vector<std::string> fields;
    std::size_t size() const { return fields.size(); }
    // Out of range throws, so a short row cannot be read past.
    const std::string& operator[](std::size_t i) const { return fields.at(i); }
    bool isComment() const { return !fields.empty() && fields.front().starts_with('#'); }
};

struct Shape {
    std::size_t columns = 0;    // fields every row and the header must have; 0: any number
    bool header = false;        // the first row names the columns
    bool keepComments = false;  // '#' lines come as rows too (a table's settings), unchecked
};

struct Table {
    std::string name;                 // the file, as messages name it
    std::vector<std::string> header;  // the column names, when the shape has a header
    std::vector<Row> rows;

    // "file:line", for a test's own messages about a row.
    std::string where(const Row& row) const { return name + ":" + std::to_string(row.line); }
};

// The fields of one line; n separators make n + 1 fields, empty ones kept.
inline std::vector<std::string> split(std::string_view text, char separator = '\t') {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        fields.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

// Reads a table from `in`; `name` is what messages call it.
inline Table read(std::istream& in, std::string name, Shape shape = {}) {
    Table table{std::move(name), {}, {}};
    bool headerDue = shape.header;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.ends_with('\r')) line.pop_back();
        if (line.empty()) continue;
        Row row{number, split(line)};
        if (row.isComment()) {
            if (shape.keepComments) table.rows.push_back(std::move(row));
            continue;
        }
        if (shape.columns != 0 && row.size() != shape.columns)
            throw Error(table.where(row) + ": " + std::to_string(row.size()) +
                        " fields where the table has " + std::to_string(shape.columns) + ": " +
                        line);
        if (std::exchange(headerDue, false)) {
            table.header = std::move(row.fields);
            continue;
        }
        table.rows.push_back(std::move(row));
    }
    if (in.bad()) throw Error(table.name + ": read failed");
    if (headerDue) throw Error(table.name + ": no header row");
    return table;
}

// Reads the table in the file at `path`.
inline Table read(const std::string& path, Shape shape = {}) {
#ifdef _WIN32
    // The suites are given the build machine's paths; Wine sees its file
    // system as drive Z:.
    std::ifstream file(path.starts_with('/') ? "Z:" + path : path, std::ios::binary);
#else
    std::ifstream file(path, std::ios::binary);
#endif
    if (!file) throw Error(path + ": cannot open the table");
    return read(file, path, shape);
}

}  // namespace kalkulator::tsv
