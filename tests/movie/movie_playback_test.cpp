// A movie played as on the desktop: its pictures decoded ahead on the playback's worker
// thread, its sound mixed on the sound device's own thread, the clock on the caller's. The
// pictures come in their order up to the last one, the playback ends, and it can go away at
// any moment. CI runs these under ThreadSanitizer, for the three threads meeting in the
// playback's queues.

#include "media/movie/movie_playback.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "media/movie/movie_decoder.h"
#include "platform/sdl/sdl_sound_device.h"
#include "support/movie_files.h"

namespace morvanta::test {
namespace {

constexpr Size kPicture{64, 48};

// The desktop's way of decoding; notes the colour in the middle of each picture shown.
class AheadScreen final : public MovieScreen {
 public:
  void show(const FrameView& frame, Rect) override {
    const std::uint8_t* p = frame.rowFromTop(frame.height / 2) + frame.width / 2 * 3;
    shown.push_back(std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
  }
  void hide() override { ++hidden; }
  MovieDecoding decoding() const override { return MovieDecoding::Ahead; }

  std::vector<std::uint32_t> shown;  // 0xRRGGBB
  int hidden = 0;
};

bool reddish(std::uint32_t c) {
  return (c >> 16 & 0xFF) > 200 && (c & 0xFF) < 60;
}
bool bluish(std::uint32_t c) {
  return (c & 0xFF) > 200 && (c >> 16 & 0xFF) < 60;
}

class MoviePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-movie-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Red, then blue, with a tone under both.
    ASSERT_TRUE(makeMovie(movie(), movieFormats()[0], {{"red", 400}, {"blue", 400}}, kPicture.width,
                          kPicture.height));
    device_ = SdlSoundDevice::open(true);
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::filesystem::path movie() const { return dir_ / "m.mpg"; }
  std::unique_ptr<MoviePlayback> start(AheadScreen& screen) {
    auto decoder = MovieDecoder::open(movie(), kPicture);
    if (!decoder) return nullptr;
    return std::make_unique<MoviePlayback>(std::move(decoder), screen, device_.get(),
                                           Rect{0, 0, kPicture.width, kPicture.height}, 0);
  }

  std::filesystem::path dir_;
  std::unique_ptr<SdlSoundDevice> device_;
};

TEST_F(MoviePlaybackTest, PlaysToItsEndWithThePicturesInTheirOrder) {
  AheadScreen screen;
  std::unique_ptr<MoviePlayback> playback = start(screen);
  ASSERT_NE(playback, nullptr);
  // The clock moves on whether or not the worker keeps up, as the real one does; past the
  // movie's length it waits for the worker to reach the end. The bound is for a stuck one.
  bool ended = false;
  for (std::uint32_t now = 0; !ended && now < 600'000; now += 20) {
    ended = playback->update(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(ended);
  playback.reset();
  EXPECT_EQ(screen.hidden, 1);
  ASSERT_FALSE(screen.shown.empty());
  // However many pictures the clock skipped, red ones come before blue ones, and the last
  // picture is shown.
  const auto firstBlue = std::find_if(screen.shown.begin(), screen.shown.end(), bluish);
  EXPECT_TRUE(std::all_of(screen.shown.begin(), firstBlue, reddish));
  EXPECT_TRUE(std::all_of(firstBlue, screen.shown.end(), bluish));
  EXPECT_TRUE(bluish(screen.shown.back()));
}

// Stopped while the worker decodes and the sound device pulls its sound: it goes at once.
TEST_F(MoviePlaybackTest, GoesAwayWhileDecodingAndSounding) {
  for (std::uint32_t stopAt : {0u, 40u, 200u, 500u}) {
    AheadScreen screen;
    std::unique_ptr<MoviePlayback> playback = start(screen);
    ASSERT_NE(playback, nullptr);
    for (std::uint32_t now = 0; now <= stopAt; now += 20) playback->update(now);
    playback.reset();
    EXPECT_EQ(screen.hidden, 1) << stopAt;
  }
}

}  // namespace
}  // namespace morvanta::test
