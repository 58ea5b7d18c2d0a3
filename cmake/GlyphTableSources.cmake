# The sources of zandrel-glyph-table, the build step that turns imaging/glyphs.txt into
# the glyph table: the learning tool's parser of the file and what it needs, standard
# library only. Shared by the native build and the host build of a cross build.
set(ZANDREL_GLYPH_TABLE_SOURCES
  ${ZANDREL_SOURCE_ROOT}/tools/learn-glyphs/MakeGlyphTable.cpp
  ${ZANDREL_SOURCE_ROOT}/tools/learn-glyphs/GlyphFile.cpp
  ${ZANDREL_SOURCE_ROOT}/tools/common/FileBytes.cpp
  ${ZANDREL_SOURCE_ROOT}/imaging/GlyphTable.cpp)
set(ZANDREL_GLYPH_TABLE_INCLUDES ${ZANDREL_SOURCE_ROOT} ${ZANDREL_SOURCE_ROOT}/tools/learn-glyphs)
