#pragma once

#include <QString>

namespace kalkulator {

// The application title from the executable's full file name: the part after
// the last "/", cut at its first "." (a name starting with one gives an
// empty title), every character after the first in lower case.
QString applicationTitle(const QString& executablePath);

}  // namespace kalkulator
