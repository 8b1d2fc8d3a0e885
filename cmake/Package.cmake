# `make package`: a Debian package of everything `make install` installs,
# built with CPack. Dependencies come from the shared libraries the
# executables link (dpkg-shlibdeps); the maintainer scripts apply the udev
# rule at once; files under /etc are conffiles, so a local edit survives
# upgrades. The copyright file, the changelog and the lintian overrides are
# installed by cmake/PackageDocs.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${VANTOR_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration program for a dual-mode gaming mouse")
# CPack indents the text under the summary line and turns the empty line
# into the " ." of a Debian paragraph break.
set(CPACK_PACKAGE_DESCRIPTION
  "Vantor sets up a gaming mouse that works by cable or through its 2.4 GHz
receiver: DPI levels, polling rate, lighting, the function of its seven
buttons, keyboard macros, sleep time and lift-off distance, in five
profiles. Every change is written to the mouse at once.

The package holds the desktop program with its notification-area icon,
the command-line tool vantorctl, and a udev rule that lets the user at
the desktop reach the mouse.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps goes by the symbols a program imports and misses the bare
# version its packed relocations need from the C library.
if(VANTOR_PACKED_RELOCS)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= 2.36)")
endif()
# qt6-wayland lets the program run natively in a Wayland session; without it
# the program starts through XWayland (and says so), so it is recommended,
# not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk | fonts-wqy-zenhei")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")

# The autostart entry is a conffile: where it lands in the package, whose
# prefix is /usr.
set(VANTOR_PACKAGE_CONFFILES "")
if(TARGET vantor)
  if(NOT VANTOR_AUTOSTART_DIR)
    set(autostart_dir /etc/xdg/autostart)
  elseif(IS_ABSOLUTE "${VANTOR_AUTOSTART_DIR}")
    set(autostart_dir "${VANTOR_AUTOSTART_DIR}")
  else()
    set(autostart_dir "${CPACK_PACKAGING_INSTALL_PREFIX}/${VANTOR_AUTOSTART_DIR}")
  endif()
  string(APPEND VANTOR_PACKAGE_CONFFILES "${autostart_dir}/vantor-autostart.desktop\n")
endif()
set(control_dir "${CMAKE_BINARY_DIR}/package/control")
file(WRITE "${control_dir}/conffiles" "${VANTOR_PACKAGE_CONFFILES}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  "${PROJECT_SOURCE_DIR}/data/debian/postinst"
  "${PROJECT_SOURCE_DIR}/data/debian/postrm")
if(VANTOR_PACKAGE_CONFFILES)
  list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${control_dir}/conffiles")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# `make package_source`: the sources without build trees or the repository.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/")

include(CPack)
