/*
 * Plays a decoded movie by showing each picture on the screen when it falls due and adding its
 * sound to the device's mix as a renderer. Decoding runs either on a worker thread that keeps the
 * queues topped up (Ahead) or inline from update and renderAdd (OnDemand). pump is the one path
 * from the decoder into frames_ and sound_, holding decodeLock_ for the decoder and queueLock_ for
 * the queues. update takes pictures off the front, and renderAdd reads sound from soundRead_
 * onward.
 */
#include "media/movie/movie_playback.h"

#include <algorithm>
#include <optional>

#include "media/audio/attenuation.h"

namespace morvanta {
namespace {

// How far the worker decodes ahead of the pictures' times and of the sound's reader.
constexpr std::size_t kFramesAhead = 8;
constexpr std::size_t kSoundAhead = kMixRate;  // half a second of stereo samples
// Bounds on what waits in the queues, whatever order a file stores its streams in.
constexpr std::size_t kMostFrames = 48;
constexpr std::size_t kMostSound = 8 * kMixRate;  // four seconds of stereo samples

}  // namespace

MoviePlayback::MoviePlayback(std::unique_ptr<MovieDecoder> decoder, MovieScreen& screen,
                             SoundDevice* device, Rect area, std::uint32_t startMs)
    : decoder_(std::move(decoder)),
      screen_(screen),
      area_(area),
      startMs_(startMs),
      decoding_(screen.decoding()),
      frameMs_(decoder_->frameMs()) {
  // Only a movie with sound and a device becomes a renderer; otherwise device_ stays null and its
  // sound is counted but never queued.
  if (device && decoder_->hasSound()) {
    device_ = device;
    device_->attachRenderer(this);
  }
  if (decoding_ == MovieDecoding::Ahead) worker_ = std::thread([this] { work(); });
}

MoviePlayback::~MoviePlayback() {
  {
    std::lock_guard lock(queueLock_);
    // stopping_ is set under queueLock_ so the worker cannot check its wait predicate, miss the
    // flag and then sleep through the notify.
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (device_) device_->detachRenderer(this);
  screen_.hide();
}

void MoviePlayback::setVolume(int percent) {
  gain_ = float(gainOf(attenuationFor(percent, kVolumeSilent)));
}

bool MoviePlayback::pump() {
  MovieOutput out;
  bool more = false;
  {
    std::lock_guard lock(decodeLock_);
    more = decoder_->decodeMore(out);
  }
  std::lock_guard lock(queueLock_);
  for (MovieFrame& frame : out.frames) {
    videoEndMs_ = std::max(videoEndMs_, frame.dueMs + frameMs_);
    frames_.push_back(std::move(frame));
  }
  soundFrames_ += out.sound.size() / 2;
  // Sound nobody hears, or more than the bound, is counted for the length and dropped.
  if (soundRead_ > 0 && soundRead_ >= sound_.size() / 2) {
    sound_.erase(sound_.begin(), sound_.begin() + std::ptrdiff_t(soundRead_));
    soundRead_ = 0;
  }
  // Without a device room is 0, so sound only lengthens the movie through soundFrames_.
  const std::size_t room = device_ ? kMostSound - std::min(kMostSound, queuedSound()) : 0;
  sound_.insert(sound_.end(), out.sound.begin(),
                out.sound.begin() + std::ptrdiff_t(std::min(room, out.sound.size())));
  if (!more) endOfData_ = true;
  return more;
}

bool MoviePlayback::wantsMore() const {
  // The picture bound wins over low sound, so a file that stores its sound far behind its pictures
  // cannot grow the picture queue past kMostFrames.
  if (endOfData_ || frames_.size() >= kMostFrames) return false;
  const bool soundLow = device_ && queuedSound() < kSoundAhead;
  return frames_.size() < kFramesAhead || soundLow;
}

void MoviePlayback::work() {
  for (;;) {
    {
      std::unique_lock lock(queueLock_);
      wake_.wait(lock, [this] { return stopping_ || wantsMore(); });
      if (stopping_) return;
    }
    if (!pump()) return;
  }
}

bool MoviePlayback::finished(std::int64_t elapsedMs) const {
  // soundFrames_ counts stereo frames, so multiplying by 1000 before dividing by kMixRate gives
  // the sound's end in milliseconds.
  const auto soundEndMs = std::int64_t(soundFrames_ * 1000 / kMixRate);
  return endOfData_ && frames_.empty() && elapsedMs >= videoEndMs_ && elapsedMs >= soundEndMs;
}

bool MoviePlayback::update(std::uint32_t nowMs) {
  // The unsigned subtraction survives the clock wrapping: startMs_ 4294967291 and nowMs 5 give an
  // elapsed time of 10.
  const auto elapsed = std::int64_t(std::uint32_t(nowMs - startMs_));
  std::optional<MovieFrame> due;
  for (;;) {
    std::unique_lock lock(queueLock_);
    // With pictures due at 0, 40 and 80 and elapsed 50, the picture at 40 is shown, the one at 0
    // is dropped and the one at 80 stays queued.
    auto past = std::find_if(frames_.begin(), frames_.end(),
                             [&](const MovieFrame& f) { return f.dueMs > elapsed; });
    if (past != frames_.begin()) {
      due = std::move(*(past - 1));
      frames_.erase(frames_.begin(), past);
    }
    // Which picture is due is known only once a later one (or the end) has been read.
    const bool known = endOfData_ || !frames_.empty();
    // Ahead never decodes here and only nudges the worker; OnDemand pumps until a later picture or
    // the end of data arrives.
    if (decoding_ == MovieDecoding::Ahead || known) {
      if (decoding_ == MovieDecoding::Ahead) wake_.notify_one();
      const bool ended = finished(elapsed);
      lock.unlock();
      if (due && !due->bytes.empty()) screen_.show(due->view(), area_);
      return ended;
    }
    lock.unlock();
    pump();
  }
}

void MoviePlayback::renderAdd(std::span<float> out) {
  if (decoding_ == MovieDecoding::OnDemand) {
    for (;;) {
      {
        std::lock_guard lock(queueLock_);
        // The audio callback decodes until it has enough sound for this buffer, stopping at the
        // picture bound so pictures waiting for their time do not pile up.
        if (endOfData_ || queuedSound() >= out.size() || frames_.size() >= kMostFrames) break;
      }
      pump();
    }
  }
  // gain_ is read once, so the whole buffer gets the same level even if setVolume runs meanwhile.
  const float gain = gain_;
  std::lock_guard lock(queueLock_);
  const std::size_t n = std::min(out.size(), queuedSound());
  const float* from = sound_.data() + soundRead_;
  for (std::size_t i = 0; i < n; ++i) out[i] += from[i] * gain;
  soundRead_ += n;
  if (decoding_ == MovieDecoding::Ahead) wake_.notify_one();
}

}  // namespace morvanta
