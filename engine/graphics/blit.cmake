# Surfaces, blit primitives and transitions: plain code over explicit inputs, with no
# dependency on the shell or the platform backends.
add_library(morvanta_blit STATIC
  ${PROJECT_SOURCE_DIR}/engine/graphics/blit_alpha.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/blit_clip.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/blit_copy.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/blit_kernels.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/blit_pixel_format.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/blits.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/screen_stage.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/surface.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/transition.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/transition_run.cpp
  ${PROJECT_SOURCE_DIR}/engine/graphics/transition_steps.cpp
)
target_include_directories(morvanta_blit PUBLIC ${PROJECT_SOURCE_DIR})
morvanta_warnings(morvanta_blit)
# GCC's default cost model at -O2 vectorises only loops of known length; the pixel rows
# are not, and without vectors the full-screen passes take several times longer.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(${PROJECT_SOURCE_DIR}/engine/graphics/blit_kernels.cpp
    PROPERTIES COMPILE_OPTIONS "-fvect-cost-model=dynamic")
endif()
