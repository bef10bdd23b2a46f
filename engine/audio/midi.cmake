# The MIDI player over FluidSynth. Included from engine/CMakeLists.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)
add_library(morvanta_midi STATIC
  ${PROJECT_SOURCE_DIR}/engine/audio/midi_player.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/sound_font.cpp
)
target_include_directories(morvanta_midi PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_midi PUBLIC morvanta_common morvanta_platform PRIVATE PkgConfig::FLUIDSYNTH)
morvanta_warnings(morvanta_midi)
