# Cross build for 32-bit Windows with Debian's MinGW-w64 for i686: the same
# static build as the 64-bit one. Its long double is the x87 unit's 80-bit
# format, and the top CMakeLists.txt has doubles computed by SSE2 on 32-bit
# x86, as on 32-bit Linux. Its programs need Wine's 32-bit half (wine32).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_triple i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw-w64.cmake)
