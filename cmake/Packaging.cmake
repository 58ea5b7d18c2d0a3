# `make package`: the Linux program as a Debian package, with its desktop entry, icon
# and the player's instructions. Installed under /usr; the settings then live in the
# user's configuration folder, as the folder of the executable cannot be written. The
# instructions go to the program's data folder, /usr/share/zandrel, where the program
# looks for them: a program may not rely on /usr/share/doc, which installations may
# leave out.
if(NOT TARGET zandrel)
  return()
endif()

install(TARGETS zandrel RUNTIME DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/app/qt/zandrel.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/qt/zandrel.png DESTINATION share/icons/hicolor/64x64/apps)
install(FILES ${ZANDREL_INSTRUCTIONS} DESTINATION share/zandrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zandrel)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hints and automatic play for the brain-training game in a web browser")
set(CPACK_PACKAGE_CONTACT "Zandrel team <support@zandrel.example.org>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries it links come from dpkg-shlibdeps; Qt's X11 platform plugin is loaded
# at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
