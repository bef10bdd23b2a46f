# The MIDI player over FluidSynth, bound when first used (synth_library.h). Included from
# engine/CMakeLists.txt.
find_package(PkgConfig REQUIRED)
add_library(morvanta_midi STATIC
  ${PROJECT_SOURCE_DIR}/engine/audio/midi_player.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/sound_font.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/synth_library.cpp
)
target_include_directories(morvanta_midi PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_midi PUBLIC morvanta_common morvanta_platform)
morvanta_late_library(morvanta_midi FLUIDSYNTH fluidsynth)
morvanta_warnings(morvanta_midi)
