#pragma once

#include "errors.h"

namespace calc {

// Runs a routine's whole body; any error of the tree ends it and the routine
// returns its fallback instead. The operation that failed has already reset
// the floating-point environment.
template <typename Result, typename Body>
Result trapped(Result fallback, Body&& body) {
    try {
        return body();
    } catch (const Exception&) {
        return fallback;
    }
}

}  // namespace calc
