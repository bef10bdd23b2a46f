#pragma once
// A mixer on the headless device with the capture switched on, and the sounds it reads
// kept in files of a temporary folder.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "audio_test_util.h"
#include "media/audio/sound_mixer.h"
#include "platform/headless/headless_sound_device.h"

namespace morvanta::test {

inline constexpr PcmFormat kStereo16{2, 44100, 16};

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() { device.startCapture(dir.path() / "mix.wav"); }

  bool load(const std::string& name, const std::vector<std::uint8_t>& bytes, std::uint32_t flags) {
    StoredSound& s = sounds.emplace_back(storeSound(dir.path() / (name + ".lnk"), bytes));
    return mixer.loadChannel(name, s.file, s.offset, s.size, flags);
  }
  // Interleaved stereo samples mixed so far.
  std::vector<std::int16_t> capture() {
    device.finishCapture();
    return readCapture(dir.path() / "mix.wav");
  }
  static long indexAt(const std::vector<std::int16_t>& mix, std::size_t frame) {
    return indexOf(mix[2 * frame], mix[2 * frame + 1]);
  }

  TempDir dir;
  std::deque<StoredSound> sounds;
  HeadlessSoundDevice device;
  SoundMixer mixer{&device};
};

}  // namespace morvanta::test
