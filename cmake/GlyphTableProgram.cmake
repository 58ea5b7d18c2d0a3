# Defines ZANDREL_GLYPH_TABLE_PROGRAM, the program that writes the glyph table source,
# and ZANDREL_GLYPH_TABLE_TARGET, the target that builds it. The program runs during
# the build, so a cross build (MinGW) builds it a second time for the build machine
# with the build machine's compiler, as a project of its own.
set(ZANDREL_SOURCE_ROOT ${PROJECT_SOURCE_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/GlyphTableSources.cmake)

if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(host_dir ${CMAKE_BINARY_DIR}/host-glyph-table)
  ExternalProject_Add(zandrel_glyph_table_host
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/glyph-table
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DZANDREL_SOURCE_ROOT=${PROJECT_SOURCE_DIR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_dir}/zandrel-glyph-table)
  set(ZANDREL_GLYPH_TABLE_PROGRAM ${host_dir}/zandrel-glyph-table)
  set(ZANDREL_GLYPH_TABLE_TARGET zandrel_glyph_table_host)
else()
  add_executable(zandrel-glyph-table ${ZANDREL_GLYPH_TABLE_SOURCES})
  target_include_directories(zandrel-glyph-table PRIVATE ${ZANDREL_GLYPH_TABLE_INCLUDES})
  set(ZANDREL_GLYPH_TABLE_PROGRAM $<TARGET_FILE:zandrel-glyph-table>)
  set(ZANDREL_GLYPH_TABLE_TARGET zandrel-glyph-table)
endif()
