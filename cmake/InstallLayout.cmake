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

# The desktop reads autostart entries only from /etc/xdg/autostart (and the
# user's ~/.config/autostart), so the system prefixes install there. Any other
# prefix (a home folder, a test root, /opt) keeps the entry under itself, so an
# install never writes outside its prefix unasked.
set(VANTOR_AUTOSTART_DIR "" CACHE STRING
  "Folder of the login autostart entry; empty: /etc/xdg/autostart for the /usr and /usr/local prefixes, else etc/xdg/autostart under the prefix")
if(VANTOR_AUTOSTART_DIR)
  set(VANTOR_AUTOSTART_INSTALL_DIR "${VANTOR_AUTOSTART_DIR}")
elseif(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
  set(VANTOR_AUTOSTART_INSTALL_DIR "/etc/xdg/autostart")
else()
  set(VANTOR_AUTOSTART_INSTALL_DIR "${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart")
endif()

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
