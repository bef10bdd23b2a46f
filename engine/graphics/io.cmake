# Link files and image decoding. Included from engine/CMakeLists.txt; needs the targets
# morvanta_common and morvanta_surface (engine/graphics/surface.cpp) to exist.
set(MORVANTA_GRAPHICS_IO_DIR ${PROJECT_SOURCE_DIR}/engine/graphics)
add_library(morvanta_graphics_io STATIC
  ${MORVANTA_GRAPHICS_IO_DIR}/bitmap_decoder.cpp
  ${MORVANTA_GRAPHICS_IO_DIR}/image_decoder.cpp
  ${MORVANTA_GRAPHICS_IO_DIR}/image_format.cpp
  ${MORVANTA_GRAPHICS_IO_DIR}/image_problem.cpp
  ${MORVANTA_GRAPHICS_IO_DIR}/image_source.cpp
  ${MORVANTA_GRAPHICS_IO_DIR}/link_file.cpp
  ${MORVANTA_GRAPHICS_IO_DIR}/sg_decoder.cpp
  ${MORVANTA_GRAPHICS_IO_DIR}/sg_stream_decoder.cpp
)
target_include_directories(morvanta_graphics_io PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_graphics_io PUBLIC morvanta_surface morvanta_common)
morvanta_warnings(morvanta_graphics_io)
