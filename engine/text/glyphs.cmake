# Glyphs of the named Japanese faces: fontconfig finds the font files, FreeType renders
# them. Included from engine/CMakeLists.txt; needs the target morvanta_common.
find_package(Freetype REQUIRED)
add_library(morvanta_glyphs STATIC
  ${PROJECT_SOURCE_DIR}/engine/text/font_lookup.cpp
  ${PROJECT_SOURCE_DIR}/engine/text/freetype_face.cpp
  ${PROJECT_SOURCE_DIR}/engine/text/glyph_source.cpp
)
target_include_directories(morvanta_glyphs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_glyphs PUBLIC morvanta_common
                      PRIVATE Freetype::Freetype morvanta_font_configuration)
morvanta_warnings(morvanta_glyphs)
