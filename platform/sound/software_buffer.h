#pragma once
// A secondary buffer of the software device: its bytes, cursors and volume under one lock
// that the output stage takes while it reads the buffer into a block.

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/sound/resampler.h"
#include "platform/sound_device.h"

namespace morvanta {

class SoftwareSoundDevice;

class SoftwareSoundBuffer final : public SoundBuffer {
 public:
  SoftwareSoundBuffer(SoftwareSoundDevice& device, const PcmFormat& format, std::uint32_t bytes,
                      std::unique_ptr<Resampler> resampler);
  ~SoftwareSoundBuffer() override;
  SoftwareSoundBuffer(const SoftwareSoundBuffer&) = delete;
  SoftwareSoundBuffer& operator=(const SoftwareSoundBuffer&) = delete;

  PcmFormat format() const override { return format_; }
  std::uint32_t size() const override { return std::uint32_t(data_.size()); }
  std::uint32_t status() const override;
  bool restore() override { return true; }
  bool write(std::uint32_t offset, std::span<const std::uint8_t> bytes) override;
  bool writeSilence(std::uint32_t offset, std::uint32_t count) override;
  bool play(bool looping) override;
  bool stop() override;
  bool setCurrentPosition(std::uint32_t offset) override;
  std::uint32_t playCursor() const override;
  std::uint32_t writeCursor() const override { return playCursor(); }
  bool setVolume(std::int32_t hundredthsOfDb) override;
  std::int32_t volume() const override;

  // Output stage: adds this buffer's next frames (converted to the mix rate) into the
  // interleaved stereo block and moves the play cursor past what it took.
  void mixInto(std::span<float> stereo);

 private:
  template <typename Copy>
  bool writeRegions(std::uint32_t offset, std::uint32_t count, Copy copy);
  int convertFrames(int wanted);
  void addScratch(std::span<float> stereo, int frames) const;

  SoftwareSoundDevice& device_;
  const PcmFormat format_;
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> data_;
  std::uint32_t cursor_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  std::int32_t volume_ = kVolumeFull;
  float gain_ = 1.0f;
  std::unique_ptr<Resampler> resampler_;
  std::vector<float> scratch_;  // converted frames of one block, the buffer's channel count
};

}  // namespace morvanta
