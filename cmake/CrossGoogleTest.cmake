# GoogleTest for a cross build, compiled from Debian's sources (googletest
# package) with the cross compiler, since the installed libraries are for the
# build machine. Gives the same GTest:: targets as find_package(GTest).
set(KALKULATOR_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${KALKULATOR_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${KALKULATOR_GTEST_SOURCE} (Debian: googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KALKULATOR_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  # Our warning options, and warnings as errors, are for our own code; a
  # wasm build's options are for every part of it.
  set_property(TARGET ${lib} PROPERTY COMPILE_OPTIONS "${KALKULATOR_WASM_OPTIONS}")
  set_property(TARGET ${lib} PROPERTY COMPILE_WARNING_AS_ERROR OFF)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
# The test programs run under the emulator: list their tests when ctest
# runs, not at build time, so a build needs no emulator.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
