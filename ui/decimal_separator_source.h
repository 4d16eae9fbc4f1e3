#pragma once

#include <functional>

namespace kalkulator {

// The decimal separator in force: read once at start-up and again whenever
// the application hears of a locale change. The reading itself is
// replaceable, so that tests need no generated locales.
class DecimalSeparator {
public:
    using Source = std::function<char16_t()>;

    // Reads the user's locale at once.
    DecimalSeparator();
    explicit DecimalSeparator(Source source);

    char16_t current() const { return current_; }
    void reread() { current_ = source_(); }
    // Replaces the reading; takes effect at the next reread().
    void setSource(Source source) { source_ = std::move(source); }

private:
    Source source_;
    char16_t current_;
};

}  // namespace kalkulator
