# Read by CPack once per generator: Zandrel-1.0.0-win64.zip holds the folder
# Zandrel-1.0.0-win64, the installer is Zandrel-1.0.0-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
