# Release build (GCC) of everything, and the whole CTest suite.
set -euo pipefail
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DKALKULATOR_BENCHMARKS=ON
cmake --build "$BUILD" -j"$JOBS"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS"
