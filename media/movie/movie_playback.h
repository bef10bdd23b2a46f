#pragma once
// One movie playing: its pictures presented on the movie screen at their own times, its
// sound added to the sound device's mix, and the moment it has played to its end.
// Decoding runs ahead on a worker thread or on demand, as the platform's screen asks.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "media/movie/movie_decoder.h"
#include "platform/movie_screen.h"
#include "platform/sound_device.h"

namespace morvanta {

class MoviePlayback final : private SoundRenderer {
 public:
  // Starts at `startMs` of the clock that update() is given. `device` may be null (the
  // movie is then silent); it and the screen must outlive the playback.
  MoviePlayback(std::unique_ptr<MovieDecoder> decoder, MovieScreen& screen, SoundDevice* device,
                Rect area, std::uint32_t startMs);
  // Stops decoding and sound, and takes the picture off the screen.
  ~MoviePlayback() override;
  MoviePlayback(const MoviePlayback&) = delete;
  MoviePlayback& operator=(const MoviePlayback&) = delete;

  // Presents the picture due at `nowMs` if it is not on the screen yet. True once the
  // movie has played to its end: every picture has had its time and the sound is over.
  bool update(std::uint32_t nowMs);
  // The sound's level in percent.
  void setVolume(int percent);

 private:
  void renderAdd(std::span<float> interleavedStereo) override;
  // Decodes one piece and queues what it gave; false at the end of the data.
  bool pump();
  bool wantsMore() const;  // with queueLock_ held
  std::size_t queuedSound() const { return sound_.size() - soundRead_; }
  void work();
  bool finished(std::int64_t elapsedMs) const;  // with queueLock_ held

  std::unique_ptr<MovieDecoder> decoder_;
  MovieScreen& screen_;
  SoundDevice* device_ = nullptr;  // set while the sound is attached to it
  const Rect area_;
  const std::uint32_t startMs_;
  const MovieDecoding decoding_;
  const std::int64_t frameMs_;
  std::atomic<float> gain_ = 1.0f;

  std::mutex decodeLock_;  // the decoder
  mutable std::mutex queueLock_;
  std::condition_variable wake_;  // the worker: room in the queues, or stop
  std::vector<MovieFrame> frames_;
  std::vector<float> sound_;
  std::size_t soundRead_ = 0;
  std::int64_t videoEndMs_ = 0;
  std::uint64_t soundFrames_ = 0;  // stereo sample pairs decoded in all
  bool endOfData_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace morvanta
