# The install layout beyond GNUInstallDirs: the names the desktop knows the
# program by, where the login autostart entry goes, and compressed man pages.

# The program's reverse-DNS name for software centres: the AppStream id and
# the metainfo file's name. The desktop entry keeps the short name vantor.
set(VANTOR_APP_ID io.github.vantor.vantor)
# The icon name of the desktop entries (share/icons/hicolor/NxN/apps/NAME.png).
set(VANTOR_ICON_NAME vantor)
# skingen renders the application icon here at every size of the icon theme.
set(VANTOR_ICON_THEME_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
# Pictures of the main window for the software centre, when rendered (PNG).
set(VANTOR_SCREENSHOT_DIR "${CMAKE_BINARY_DIR}/screenshots")
set(VANTOR_SCREENSHOT_BASE_URL "https://vantor.github.io/screenshots" CACHE STRING
  "Web address the screenshots of the metainfo file are published under")

# vantor_install_by_prefix(FILE [RENAME NAME] REGEX FOLDER [REGEX FOLDER ...]):
# installs FILE into the FOLDER of the first REGEX that matches the prefix of
# the install itself (`cmake --install --prefix`, CPack's /usr), not the one
# configured, so the package and `make install PREFIX=...` lay out the files
# the system reads at fixed places for their own prefix whatever the build
# tree was configured with. A relative FOLDER is under the prefix; no match
# installs nothing.
function(vantor_install_by_prefix file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RENAME" "")
  get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
  get_filename_component(name "${file}" NAME)
  if(arg_RENAME)
    set(name "${arg_RENAME}")
  endif()
  set(rules "${arg_UNPARSED_ARGUMENTS}")
  string(CONFIGURE [=[
set(vantor_rules "@rules@")
set(vantor_dir "")
while(vantor_rules)
  list(POP_FRONT vantor_rules vantor_regex vantor_candidate)
  if(CMAKE_INSTALL_PREFIX MATCHES "${vantor_regex}")
    set(vantor_dir "${vantor_candidate}")
    break()
  endif()
endwhile()
if(NOT vantor_dir STREQUAL "")
  if(NOT IS_ABSOLUTE "${vantor_dir}")
    string(PREPEND vantor_dir "${CMAKE_INSTALL_PREFIX}/")
  endif()
  file(INSTALL DESTINATION "${vantor_dir}" TYPE FILE FILES "@file@" RENAME "@name@")
endif()
]=] code @ONLY)
  install(CODE "${code}")
endfunction()

# The desktop reads autostart entries only from /etc/xdg/autostart (and the
# user's ~/.config/autostart), so the system prefixes install there. Any other
# prefix (a home folder, a test root, /opt) keeps the entry under itself, so an
# install never writes outside its prefix unasked.
set(VANTOR_AUTOSTART_DIR "" CACHE STRING
  "Folder of the login autostart entry; empty: /etc/xdg/autostart for the /usr and /usr/local prefixes, else etc/xdg/autostart under the prefix")
function(vantor_install_autostart_entry file)
  if(VANTOR_AUTOSTART_DIR)
    install(FILES "${file}" DESTINATION "${VANTOR_AUTOSTART_DIR}")
  else()
    vantor_install_by_prefix("${file}"
      "^/usr(/local)?/?$" /etc/xdg/autostart
      "." "${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart")
  endif()
endfunction()

# vantor_install_man_page(PAGE): installs docs/PAGE (for example vantorctl.1)
# compressed, as Debian and man-db expect, into the man section its name ends in.
function(vantor_install_man_page page)
  string(REGEX MATCH "[0-9]$" section "${page}")
  set(copy "${CMAKE_BINARY_DIR}/man/${page}")
  add_custom_command(OUTPUT "${copy}.gz"
    COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/docs/${page}" "${copy}"
    COMMAND gzip -9nf "${copy}"
    DEPENDS "${PROJECT_SOURCE_DIR}/docs/${page}"
    COMMENT "Compressing the man page ${page}"
    VERBATIM)
  add_custom_target(man_${page} ALL DEPENDS "${copy}.gz")
  install(FILES "${copy}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endfunction()
