# The core and its tests again, built by Clang at the release level: the
# arithmetic's failure checks must survive both compilers' optimisers.
set -euo pipefail
cmake --preset release-clang -B "$BUILD-clang"
cmake --build "$BUILD-clang" -j"$JOBS"
ctest --test-dir "$BUILD-clang" --output-on-failure -j"$JOBS"
