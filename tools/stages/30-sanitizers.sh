# The whole test suite, window included, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset; every report is fatal) and run
# on Qt's offscreen platform. Leak detection stays on; tools/lsan.supp names
# the few frames inside Qt whose leaks are not ours, each with its reason.
set -euo pipefail
dir="$BUILD-asan"
# The preset keeps line tables (inlined frames included), all a report's
# stack needs; the full debug information of the Qt and GoogleTest headers
# nearly doubled the compile time of the window tests. It optimises at -O1,
# as the sanitizers' makers advise: a quarter less compile time than -O2 for
# the same test time; the release stages test the code as it ships, at -O3.
cmake --preset asan -B "$dir"
cmake --build "$dir" -j"$JOBS"
export QT_QPA_PLATFORM=offscreen
asan=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The test of the last-resort error guard throws through Qt's own frames on
# purpose, and the leak that leaves inside Qt is suppressed by a frame that
# only full malloc stacks show (Qt has no frame pointers). Full stacks make
# every allocation slow enough to upset the window tests' timers, so that
# one test runs on its own with them; --no-tests=error keeps a rename loud.
guard='^ErrorReport\.AnyErrorEscapingAnEventHandler'
# The tests labelled long run the power loop itself 2^31 times; the release
# stages run them, here they would only multiply the time.
ASAN_OPTIONS="$asan" ctest --test-dir "$dir" --output-on-failure -j"$JOBS" -E "$guard" -LE long
ASAN_OPTIONS="$asan:fast_unwind_on_malloc=0" ctest --test-dir "$dir" --output-on-failure \
  --no-tests=error -R "$guard"
