# The core and its tests again, built by Clang at the release level: the
# arithmetic's failure checks must survive both compilers' optimisers.
set -euo pipefail
cmake -S . -B "$BUILD-clang" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-14 \
  -DKALKULATOR_WINDOW=OFF
cmake --build "$BUILD-clang" -j"$JOBS"
ctest --test-dir "$BUILD-clang" --output-on-failure -j"$JOBS"
