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

# The kernel loops, built once per instruction set into a namespace of their own; the
# widest one the processor supports is chosen at the first blit. On x86-64 with GCC these
# are the baseline, AVX2 and AVX-512 (x86-64-v4); elsewhere the one portable build.
set(MORVANTA_KERNEL_BUILDS "portable")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64"
   AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  list(APPEND MORVANTA_KERNEL_BUILDS "avx2" "x86_64_v4")
  target_compile_definitions(morvanta_blit PRIVATE MORVANTA_KERNEL_VARIANTS)
endif()
# The tests run once on each build.
set_property(GLOBAL PROPERTY MORVANTA_KERNEL_BUILDS ${MORVANTA_KERNEL_BUILDS})
foreach(build ${MORVANTA_KERNEL_BUILDS})
  add_library(morvanta_kernels_${build} OBJECT
    ${PROJECT_SOURCE_DIR}/engine/graphics/blit_kernel_loops.cpp)
  target_include_directories(morvanta_kernels_${build} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(morvanta_kernels_${build} PRIVATE
    MORVANTA_KERNELS_NAMESPACE=${build})
  morvanta_warnings(morvanta_kernels_${build})
  # GCC's default cost model at -O2 vectorises only loops of known length; the pixel rows
  # are not, and without vectors the full-screen passes take several times longer.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(morvanta_kernels_${build} PRIVATE -fvect-cost-model=dynamic)
  endif()
  target_sources(morvanta_blit PRIVATE $<TARGET_OBJECTS:morvanta_kernels_${build}>)
endforeach()
if(TARGET morvanta_kernels_avx2)
  target_compile_options(morvanta_kernels_avx2 PRIVATE -mavx2)
  target_compile_options(morvanta_kernels_x86_64_v4 PRIVATE -march=x86-64-v4)
endif()
