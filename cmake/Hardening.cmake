# Debian's hardening for a Linux build (what dpkg-buildflags gives with
# hardening=+all on Debian 12): a checked C library (fortify), a stack
# protector, read-only relocations bound at start (RELRO, BINDNOW) and a
# position-independent executable. Every target gets it, so the core inside
# the program is as protected as the window.
#
# Sanitizer and fuzz builds keep their own instrumentation: fortify's checked
# functions would hide accesses from AddressSanitizer's interceptors.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize" OR KALKULATOR_FUZZ)
  set(_kalkulator_hardening_default OFF)
else()
  set(_kalkulator_hardening_default ON)
endif()
option(KALKULATOR_HARDENING "Build with Debian's hardening flags (fortify, stack protector, RELRO, BINDNOW, PIE)"
       ${_kalkulator_hardening_default})
if(NOT KALKULATOR_HARDENING)
  return()
endif()

# Fortify checks need the optimiser's knowledge of object sizes: not in
# unoptimised debug builds, where glibc would only warn.
add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security
                    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
