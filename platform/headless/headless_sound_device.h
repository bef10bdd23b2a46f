#pragma once
// The headless sound device: nothing plays in real time. The mix and every buffer's play
// cursor advance only when the owner moves the virtual clock with advanceTo, and the
// streaming tasks run at every kStreamPollMs of virtual time on the caller's thread, so a
// run mixes the same bytes every time. What was mixed can be captured to a WAV file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/headless/wav_capture.h"
#include "platform/sound/software_sound_device.h"

namespace morvanta {

class HeadlessSoundDevice final : public SoftwareSoundDevice {
 public:
  HeadlessSoundDevice() = default;
  ~HeadlessSoundDevice() override;

  // Mixes up to virtual millisecond `ms` (nothing when that is not later than now). At
  // each multiple of kStreamPollMs reached, the periodic tasks run after the mix up to it.
  void advanceTo(std::uint64_t ms);
  std::uint64_t now() const { return now_; }
  // Output frames mixed so far: frame n belongs to millisecond n * 1000 / kMixRate.
  std::uint64_t framesMixed() const { return frameAt(now_); }

  // From now on every mixed frame also goes to `file` as 16-bit stereo kMixRate WAV.
  // False when the file cannot be created (any earlier capture is finished first).
  bool startCapture(const std::filesystem::path& file);
  // Completes the file; the destructor does it too. False when a write failed.
  bool finishCapture();

  std::unique_ptr<PeriodicTask> startPeriodic(std::function<void()> task) override;

 private:
  class Task;
  struct Entry {
    std::uint64_t id;
    std::function<void()> run;
  };

  static std::uint64_t frameAt(std::uint64_t ms) { return ms * kMixRate / 1000; }
  void mixFrames(std::uint64_t frames);
  void runTasks();
  void removeTask(std::uint64_t id);

  std::uint64_t now_ = 0;
  std::uint64_t nextTaskId_ = 1;
  std::vector<Entry> tasks_;
  std::vector<float> block_;
  std::vector<std::int16_t> pcm_;
  std::optional<WavCapture> capture_;
};

}  // namespace morvanta
