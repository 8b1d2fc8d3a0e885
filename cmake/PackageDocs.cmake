# What the installed program says about itself in share/doc/vantor: the
# copyright file in Debian's machine-readable format, with the licence text
# taken from LICENSE, and the changelog written from CHANGELOG.md. An install
# to /usr (the package) also carries lintian's overrides, each with its reason.
set(VANTOR_PACKAGE_CONTACT "Vantor maintainers <maintainers@vantor.invalid>" CACHE STRING
  "Maintainer of the Debian package, who signs its changelog")

# LICENSE is "MIT License", a blank line, the copyright line, a blank line and
# the licence text; the copyright file wants the holder and the text indented
# by one space with " ." for each blank line.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
  message(FATAL_ERROR "LICENSE: expected the MIT licence with one 'Copyright (c) YEAR HOLDER' line")
endif()
set(VANTOR_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" VANTOR_LICENSE_TEXT "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " VANTOR_LICENSE_TEXT " ${VANTOR_LICENSE_TEXT}")
set(copyright "${CMAKE_BINARY_DIR}/doc/copyright")
configure_file(data/debian/copyright.in "${copyright}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/LICENSE")

set(changelog "${CMAKE_BINARY_DIR}/doc/changelog")
add_custom_command(OUTPUT "${changelog}.gz"
  COMMAND "${CMAKE_COMMAND}" "-DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md"
          "-DMAINTAINER=${VANTOR_PACKAGE_CONTACT}" "-DOUTPUT=${changelog}"
          -P "${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake"
  COMMAND gzip -9nf "${changelog}"
  DEPENDS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" "${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake"
  COMMENT "Writing the changelog"
  VERBATIM)
add_custom_target(changelog ALL DEPENDS "${changelog}.gz")

install(FILES "${copyright}" "${changelog}.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")
vantor_install_by_prefix(data/debian/vantor.lintian-overrides RENAME vantor
  "^/usr/?$" "${CMAKE_INSTALL_DATADIR}/lintian/overrides")
