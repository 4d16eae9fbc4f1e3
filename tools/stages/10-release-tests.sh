# Release build (GCC) of everything, and the whole CTest suite.
set -euo pipefail
cmake --preset release -B "$BUILD"
cmake --build "$BUILD" -j"$JOBS"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS"
