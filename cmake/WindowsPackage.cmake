# `make package` in the mingw build: Zandrel.exe as a portable ZIP and as a per-user
# installer made by Debian's makensis. The program carries its runtime and its art, so
# the executable and the player's instructions beside it are all there is to ship. It writes "Korvath.ini" beside itself, so the
# installer puts it where the player may write without admin rights:
# %LOCALAPPDATA%\Programs\Zandrel, with its Start-menu entry and Add/Remove Programs
# entry under HKCU (cmake/win32-installer/NSIS.template.in).
if(NOT TARGET Zandrel)
  return()
endif()

install(TARGETS Zandrel RUNTIME DESTINATION .)
install(FILES ${ZANDREL_INSTRUCTIONS} DESTINATION .)
# The package holds the program alone: cpack (and "make install") take the Zandrel.exe
# built before instead of building every Windows test first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_NAME Zandrel)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_VENDOR "Zandrel team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hints and automatic play for the brain-training game in a web browser")
# CPack would call a MinGW build "win32" (it asks the Microsoft compiler for 64 bits).
set(CPACK_SYSTEM_NAME win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zandrel)
set(CPACK_STRIP_FILES ON)

# The installer is the project's own template (a per-user install), found before CPack's.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/win32-installer)
set(CPACK_ZANDREL_PROGRAM Zandrel.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_BINARY_DIR}/app/win32/icon-128.ico)
# The ZIP and the installer must not share a name: the installer's ends in "-setup".
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/win32-installer/PackageNames.cmake)
include(CPack)
