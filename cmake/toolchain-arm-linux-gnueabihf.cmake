# Cross build for 32-bit ARM Linux (armhf: Raspberry Pi OS 32-bit) with Debian's g++-arm-linux-gnueabihf.
# The programs and tests it builds run here under qemu-user, which finds the
# target's libraries below /usr/arm-linux-gnueabihf.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# The cross compiler's own C library, then the whole system: Debian's
# multiarch armhf packages (Qt for the window) live in
# /usr/lib/arm-linux-gnueabihf, which the library architecture picks out below
# the root.
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf)
list(APPEND CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config (Qt asks it for xkbcommon) reads the target's files, not the
# build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L /usr/arm-linux-gnueabihf)
