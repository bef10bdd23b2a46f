/*
 * Owns the engine's single movie playback. playMovie checks the data and builds a MoviePlayback on
 * the platform's movie screen and sound device. updateMovie is called every pass to show pictures
 * and notice the end. The movie is closed when a new one starts, when playback ends, or on the
 * player's skip in the movie wait.
 */
#include "engine/movie/movie_control.h"

#include <filesystem>
#include <string>

#include "engine/data/data_path.h"
#include "engine/data/disc_check.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"
#include "media/movie/movie_decoder.h"

namespace morvanta {
namespace {

void reportMovieError(Engine& engine, std::string_view name) {
  // The movie's name is stored as the error detail for the report.
  engine.errorDetail = std::string(name);
  reportError(engine, ErrorCode::MoviePlaybackFailed);
}

// The size the pictures are scaled to: nothing for an area that shows nothing.
Size pictureSize(Rect area) {
  if (area.empty()) return {};
  return {area.width(), area.height()};
}

}  // namespace

void playMovie(Engine& engine, std::string_view name, Rect area) {
  closeMovie(engine);
  if (!engine.location.graphicsInstalled && !checkDisc(engine)) {
    abandonForMissingDisc(engine);
    return;
  }
  const std::filesystem::path path = dataFilePath(engine, DataKind::Graphics, name);
  std::error_code error;
  // The error_code overload keeps a missing or unreadable path from throwing; such a path counts
  // as not found.
  if (!std::filesystem::is_regular_file(path, error) || area.width() > kLargestMovieSide ||
      area.height() > kLargestMovieSide) {
    reportMovieError(engine, name);
    return;
  }
  auto decoder = MovieDecoder::open(path, pictureSize(area));
  if (!decoder) {
    reportMovieError(engine, name);
    return;
  }
  Platform& platform = engine.platform;
  engine.movie.playback = std::make_unique<MoviePlayback>(
      std::move(decoder), platform.movieScreen(), platform.soundDevice(), area,
      platform.clock().milliseconds());
  // Shows the first picture at once rather than a pass later.
  updateMovie(engine);
}

void closeMovie(Engine& engine) {
  engine.movie.playback.reset();
}

bool movieOpen(const Engine& engine) {
  return engine.movie.playback != nullptr;
}

void advanceMovieWait(Engine& engine) {
  // A skip works only when the movie command's skippable setting was 1.
  if (engine.runState != RunState::MovieWait || engine.movie.skippable != 1) return;
  closeMovie(engine);
  setRunState(engine, RunState::Running);
}

void updateMovie(Engine& engine) {
  MoviePlayback* playback = engine.movie.playback.get();
  if (!playback) return;
  // The movie's sound is heard at the music's level, and follows it when it changes.
  playback->setVolume(engine.settings.bgmVolume);
  if (!playback->update(engine.platform.clock().milliseconds())) return;
  closeMovie(engine);
  if (engine.runState == RunState::MovieWait) setRunState(engine, RunState::Running);
}

}  // namespace morvanta
