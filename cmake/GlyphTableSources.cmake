# The sources of zandrel-glyph-table, the build step that turns imaging/glyphs.txt into
# the glyph table: the parser of the file the program and the tools share, standard
# library only. Shared by the native build and the host build of a cross build.
set(ZANDREL_GLYPH_TABLE_SOURCES
  ${ZANDREL_SOURCE_ROOT}/tools/learn-glyphs/MakeGlyphTable.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/GlyphFile.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/FileBytes.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/GlyphTable.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/TolerantGlyphMatch.cpp)
set(ZANDREL_GLYPH_TABLE_INCLUDES ${ZANDREL_SOURCE_ROOT})
