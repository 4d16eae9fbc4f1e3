# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, which std::thread and GoogleTest need); 32-bit Windows sets the
# processor and triple first (toolchain-mingw-w64-i686.cmake). Everything is linked
# statically, so the programs run with nothing beside them but the system's
# own DLLs. Tests and tools built here run under Wine through the emulator.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT mingw_triple)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
  set(mingw_triple x86_64-w64-mingw32)
endif()
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread go into each .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# wine-run.sh picks the build folder's own Wine prefix and quiets Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
