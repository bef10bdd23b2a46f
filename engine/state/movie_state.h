#pragma once
// The scenario's movie: at most one open at a time. Part of the one engine record.

#include <cstdint>
#include <memory>

#include "media/movie/movie_playback.h"

namespace morvanta {

struct MovieState {
  std::unique_ptr<MoviePlayback> playback;  // while a movie is open
  std::uint8_t skippable = 0;               // 1: the advance input ends the movie wait
};

}  // namespace morvanta
