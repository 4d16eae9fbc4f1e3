#include "decimal_separator_source.h"

#include "decimal_separator.h"

namespace kalkulator {

DecimalSeparator::DecimalSeparator() : DecimalSeparator(calc::localeDecimalSeparator) {}

// current_ is initialised by calling source_, so source_ has to be declared before it in the
// class.
DecimalSeparator::DecimalSeparator(Source source)
    : source_(std::move(source)), current_(source_()) {}

}  // namespace kalkulator
