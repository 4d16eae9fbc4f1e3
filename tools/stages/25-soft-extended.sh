# The core and its tests again with the software extended number forced in
# place of the x87 unit, by GCC and by Clang: the whole suite must give the
# same answers, and the differential test compares the software number with
# the unit operation by operation. The window adds nothing to that proof.
# The tests labelled long (the power loop 2^31 times, the ten-million run of
# the differential test) stay out, as in the sanitizer stage.
set -euo pipefail
for compiler in gcc clang; do
  dir="$BUILD-soft-${compiler/gcc/g}"
  cmake --preset "soft-$compiler" -B "$dir"
  cmake --build "$dir" -j"$JOBS"
  # The differential test is only built with the software number.
  [ -x "$dir/tests/soft_extended/soft_extended_tests" ]
  ctest --test-dir "$dir" --output-on-failure -j"$JOBS" -LE long
done
