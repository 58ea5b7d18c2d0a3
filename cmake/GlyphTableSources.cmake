# The sources of zandrel-glyph-table, the build step that turns imaging/glyphs.txt into
# the glyph table: the parser of the file the program and the tools share, standard
# library and the platform's safe file calls. Shared by the native build and the host build of a cross build.
set(ZANDREL_GLYPH_TABLE_SOURCES
  ${ZANDREL_SOURCE_ROOT}/tools/learn-glyphs/MakeGlyphTable.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/GlyphFile.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/FileBytes.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/GlyphTable.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/TolerantGlyphMatch.cpp
  ${ZANDREL_SOURCE_ROOT}/platform/FileCreate.cpp
  ${ZANDREL_SOURCE_ROOT}/platform/FileOpen.cpp
  ${ZANDREL_SOURCE_ROOT}/platform/FileRead.cpp
  ${ZANDREL_SOURCE_ROOT}/platform/FileReplacement.cpp
  ${ZANDREL_SOURCE_ROOT}/platform/PrivateFolder.cpp)
set(ZANDREL_GLYPH_TABLE_INCLUDES ${ZANDREL_SOURCE_ROOT})
