#pragma once

namespace kalkulator {

// While the application object is made, Qt ends the program with a fatal
// message and abort() when its platform cannot start (no display, one that
// cannot be reached, a plugin that cannot be loaded), advising to reinstall.
// Between these two calls such an end is a start-up failure instead: one line
// on standard error, "<program>: cannot start: ..." naming the display or
// the platform that could not be opened, and exit status 1. Qt's other
// messages pass through unchanged.
void guardPlatformStart(const char* argv0);
void endPlatformStartGuard();

}  // namespace kalkulator
