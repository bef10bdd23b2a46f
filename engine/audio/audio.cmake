# The wave mixer and the compressed-audio decoder (FFmpeg), over the sound device interface.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG_AUDIO REQUIRED IMPORTED_TARGET libavformat libavcodec libswresample libavutil)

add_library(morvanta_audio STATIC
  ${PROJECT_SOURCE_DIR}/engine/audio/channel_stream.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/ffmpeg_audio_decoder.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/sound_mixer.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/sound_problem.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/wave_header.cpp
)
target_include_directories(morvanta_audio PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_audio PUBLIC morvanta_common PRIVATE PkgConfig::FFMPEG_AUDIO)
morvanta_warnings(morvanta_audio)
