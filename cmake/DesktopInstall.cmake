# The desktop program and what makes a desktop know it: the menu entry, the
# icon at every theme size, the software centre's metainfo, the login
# autostart entry, the man page, and the screenshots when they were rendered.
# Included after every folder, so the program's target exists when it is built.

# The mouse's USB ids as the kernel writes them in a modalias (upper case).
string(TOUPPER "${VANTOR_VENDOR_ID}" VANTOR_VENDOR_MODALIAS)
string(TOUPPER "${VANTOR_CABLE_PRODUCT_ID}" VANTOR_CABLE_MODALIAS)
string(TOUPPER "${VANTOR_RECEIVER_PRODUCT_ID}" VANTOR_RECEIVER_MODALIAS)
set(VANTOR_METAINFO "${CMAKE_BINARY_DIR}/data/desktop/${VANTOR_APP_ID}.metainfo.xml")
configure_file(data/desktop/vantor.metainfo.xml.in "${VANTOR_METAINFO}" @ONLY)

# None of it is installed without the program it describes.
if(NOT TARGET vantor)
  return()
endif()

install(TARGETS vantor RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES data/desktop/vantor.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
vantor_install_autostart_entry(data/desktop/vantor-autostart.desktop)
install(DIRECTORY "${VANTOR_ICON_THEME_DIR}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${VANTOR_METAINFO}" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
vantor_install_man_page(vantor.1)
install(DIRECTORY "${VANTOR_SCREENSHOT_DIR}/" DESTINATION "${CMAKE_INSTALL_DOCDIR}/screenshots"
  OPTIONAL FILES_MATCHING PATTERN "*.png")
