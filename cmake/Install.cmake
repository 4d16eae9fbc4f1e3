# Install layout of a native Linux desktop program (FHS paths under the prefix,
# the freedesktop hicolor icon theme, a desktop entry and AppStream metadata)
# and the Debian package built from it by CPack.

include(GNUInstallDirs)

set(KALKULATOR_APP_ID "io.github.kalkulator.Kalkulator")
# Sizes with a PNG under data/icons/hicolor; tools/render-icons.sh makes them.
set(KALKULATOR_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# The metainfo's newest release must name the version being packaged, or
# software centres show a stale version.
file(READ "${PROJECT_SOURCE_DIR}/data/${KALKULATOR_APP_ID}.metainfo.xml" _kalkulator_metainfo)
string(REGEX MATCH "<release version=\"([^\"]+)\"" _kalkulator_release "${_kalkulator_metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(WARNING "data/${KALKULATOR_APP_ID}.metainfo.xml: newest release is '${CMAKE_MATCH_1}', "
                  "the project version is ${PROJECT_VERSION}; add a <release> entry.")
endif()

install(TARGETS kalkulator RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "data/${KALKULATOR_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "data/${KALKULATOR_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS KALKULATOR_ICON_SIZES)
  install(FILES "data/icons/hicolor/${size}x${size}/apps/kalkulator.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "data/icons/hicolor/scalable/apps/kalkulator.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
# Debian looks for the licence at /usr/share/doc/<package>/copyright.
install(FILES LICENSE DESTINATION "${CMAKE_INSTALL_DOCDIR}" RENAME copyright)

# The manual page and the changelog are installed compressed, as Debian
# policy asks; -n keeps the name and time stamp out so the output is
# reproducible. Configure reruns when a source changes.
find_program(KALKULATOR_GZIP gzip REQUIRED)
foreach(pair "kalkulator.1;kalkulator.1.gz" "changelog;changelog.gz")
  list(GET pair 0 _source)
  list(GET pair 1 _compressed)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/data/${_source}")
  execute_process(COMMAND "${KALKULATOR_GZIP}" -9nc "${PROJECT_SOURCE_DIR}/data/${_source}"
                  OUTPUT_FILE "${PROJECT_BINARY_DIR}/${_compressed}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES "${PROJECT_BINARY_DIR}/kalkulator.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
install(FILES "${PROJECT_BINARY_DIR}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(KALKULATOR_MAINTAINER "Kalkulator developers <kalkulator@example.org>"
    CACHE STRING "Maintainer named in the Debian package (Name <e-mail>)")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "kalkulator")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Kalkulator developers")
set(CPACK_PACKAGE_CONTACT "${KALKULATOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for school arithmetic with a Polish interface")
set(CPACK_PACKAGE_DESCRIPTION
"Kalkulator is a small desktop calculator with a Polish user interface. Up to
three numbers typed into its fields feed 35 buttons: the four basic
operations, a whole-number power, a square root, conversions between
neighbouring data-size units, the areas of six plane figures, weight and mass
on the Earth and on the Moon, and tests of divisibility by 2 to 10.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/kalkulator/kalkulator")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALKULATOR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# dpkg-shlibdeps adds the Qt and C++ runtime libraries; the window asks
# fontconfig for the Liberation fonts by name, which no library brings in.
# Qt loads its platform plugins at run time, so no library names them
# either: the X one comes with libqt6gui6, the Wayland one is qt6-wayland,
# without which a desktop with no X server (a Wayland session without
# Xwayland) cannot open the window at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-wayland")
# A cross build packages for the machine it builds for: CPack would name the
# build machine's architecture. Debian's name for it (arm64, armhf ...) comes
# from the target's GNU triplet.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-architecture -t "${CMAKE_LIBRARY_ARCHITECTURE}" -qDEB_HOST_ARCH
                  OUTPUT_VARIABLE KALKULATOR_DEB_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE _kalkulator_arch_status)
  if(NOT _kalkulator_arch_status EQUAL 0 OR KALKULATOR_DEB_ARCHITECTURE STREQUAL "")
    message(FATAL_ERROR "dpkg-architecture knows no Debian architecture for "
                        "'${CMAKE_LIBRARY_ARCHITECTURE}' (package dpkg-dev)")
  endif()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${KALKULATOR_DEB_ARCHITECTURE}")
endif()
# kalkulator_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
# The DEB generator installs under /usr by default.

# make package_source: the tracked sources only, none of the build folders.
set(CPACK_SOURCE_GENERATOR "TXZ")
set(CPACK_SOURCE_PACKAGE_FILE_NAME "kalkulator-${PROJECT_VERSION}")
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

include(CPack)
