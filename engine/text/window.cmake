# The message window: layers, glyph planes, layout and choices. Included from
# engine/CMakeLists.txt after the glyph library.
add_library(morvanta_message_window STATIC
  ${PROJECT_SOURCE_DIR}/engine/text/glyph_plane.cpp
  ${PROJECT_SOURCE_DIR}/engine/text/message_window.cpp
  ${PROJECT_SOURCE_DIR}/engine/text/message_window_choices.cpp
  ${PROJECT_SOURCE_DIR}/engine/text/message_window_draw.cpp
)
target_include_directories(morvanta_message_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_message_window PUBLIC morvanta_blit morvanta_glyphs morvanta_common)
morvanta_warnings(morvanta_message_window)
