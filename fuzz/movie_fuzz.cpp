// Movie files from arbitrary bytes: the movie decoder opens them and a playback runs them
// on the headless movie screen and sound device for up to a minute of virtual time.

#include <cstdint>
#include <vector>

#include "media/movie/movie_decoder.h"
#include "media/movie/movie_playback.h"
#include "platform/headless/headless_movie_screen.h"
#include "platform/headless/headless_sound_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  if (size > 1 << 20) return 0;
  auto decoder = MovieDecoder::open(std::vector<std::uint8_t>(data, data + size), {48, 36});
  if (!decoder) return 0;
  HeadlessSoundDevice device;
  HeadlessMovieScreen screen;
  {
    MoviePlayback playback(std::move(decoder), screen, &device, {4, 4, 52, 40}, 0);
    for (std::uint32_t ms = 0; ms <= 60'000; ms += 20) {
      device.advanceTo(ms);
      if (playback.update(ms)) break;
    }
  }
  return 0;
}
