# The wave mixer, the compressed-audio decoder and the movie decoder and player (FFmpeg),
# over the sound device interface.
find_package(PkgConfig REQUIRED)

add_library(morvanta_audio STATIC
  ${PROJECT_SOURCE_DIR}/engine/audio/channel_stream.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/codec_library.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/ffmpeg_audio_decoder.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/ffmpeg_input.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/ffmpeg_movie_decoder.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/movie_playback.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/sound_mixer.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/sound_problem.cpp
  ${PROJECT_SOURCE_DIR}/engine/audio/wave_header.cpp
)
target_include_directories(morvanta_audio PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(morvanta_audio PUBLIC morvanta_common morvanta_platform morvanta_sound)
# The demuxers, decoders and scaler are bound when first used (codec_library.h), as are the
# utility and resampling libraries (platform/sound/ffmpeg_util_library.h).
morvanta_late_library(morvanta_audio FFMPEG_CODECS libavformat libavcodec libswscale
                      libswresample libavutil)
morvanta_warnings(morvanta_audio)
