// The MIDI player on a device that plays in real time reads its SoundFont in the
// background: pieces asked for meanwhile wait for the instruments and start from their
// beginning. Heard through the headless device (told it plays in real time), so that
// what was mixed is exact. Also run under ThreadSanitizer (.ci/run).

#include <gtest/gtest.h>

#include "audio/temp_folder.h"
#include "media/midi/midi_player.h"
#include "platform/headless/headless_sound_device.h"
#include "support/audio_files.h"

namespace morvanta::test {
namespace {

constexpr std::uint32_t kOnce = kSegmentStandardMidi;

// The headless device, except that it lets slow preparations go to the background.
class RealTimeHeadless final : public SoundDevice {
 public:
  void attachRenderer(SoundRenderer* r) override { inner.attachRenderer(r); }
  void detachRenderer(SoundRenderer* r) override { inner.detachRenderer(r); }
  bool setPrimaryFormat(const PcmFormat& f) override { return inner.setPrimaryFormat(f); }
  PcmFormat primaryFormat() const override { return inner.primaryFormat(); }
  std::unique_ptr<SoundBuffer> createBuffer(const PcmFormat& f, std::uint32_t bytes) override {
    return inner.createBuffer(f, bytes);
  }
  std::unique_ptr<PeriodicTask> startPeriodic(std::function<void()> task) override {
    return inner.startPeriodic(std::move(task));
  }
  bool playsInRealTime() const override { return true; }

  HeadlessSoundDevice inner;
};

class MidiInstrumentsTest : public ::testing::Test {
 protected:
  bool loadPiece(MidiPlayer& player, const std::string& name) {
    folder.writeBytes(name + ".mid", midiFile({{0, 300}}, 400));
    source = File::open(folder.path(name + ".mid"), File::Mode::ReadExisting);
    return source && player.loadSegment(name, *source, 0, std::uint32_t(*source->size()), kOnce);
  }

  TempFolder folder;
  RealTimeHeadless device;
  std::optional<File> source;
};

TEST_F(MidiInstrumentsTest, APieceAskedForMeanwhileStartsFromItsBeginning) {
  const std::optional<std::filesystem::path> soundFont = findSoundFont();
  if (!soundFont) GTEST_SKIP() << "no General MIDI SoundFont installed";
  ASSERT_TRUE(device.inner.startCapture(folder.path("heard.wav")));
  MidiPlayer player(&device, soundFont);
  // Most likely still reading the instruments; the outcome is the same if not.
  ASSERT_TRUE(loadPiece(player, "BGM"));
  ASSERT_TRUE(player.playSegment("BGM"));
  EXPECT_EQ(player.isSegmentPlaying("BGM"), 1) << "waiting counts as playing";
  ASSERT_TRUE(player.hasPerformance());
  EXPECT_EQ(player.isSegmentPlaying("BGM"), 1);
  device.inner.advanceTo(1000);
  EXPECT_EQ(player.isSegmentPlaying("BGM"), 0) << "ended by itself";
  device.inner.finishCapture();
  const std::optional<Capture> heard = readCapture(folder.path("heard.wav"));
  ASSERT_TRUE(heard);
  EXPECT_GT(heard->rms(10, 280), 0.01) << "the note, from the start";
  EXPECT_LT(heard->peak(800, 1000), 1e-3);
}

TEST_F(MidiInstrumentsTest, WithoutInstrumentsAWaitingPieceNeverPlays) {
  folder.writeBytes("broken.sf2", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 's', 'f', 'b', 'k'});
  MidiPlayer player(&device, folder.path("broken.sf2"));
  // Whether these are taken depends on how soon the set is found wanting.
  if (loadPiece(player, "BGM")) player.playSegment("BGM");
  EXPECT_FALSE(player.hasPerformance());
  EXPECT_EQ(player.isSegmentPlaying("BGM"), 0);
  EXPECT_FALSE(player.playSegment("BGM"));
  EXPECT_FALSE(loadPiece(player, "OTHER"));
}

TEST_F(MidiInstrumentsTest, CanGoAwayWhileReading) {
  const std::optional<std::filesystem::path> soundFont = findSoundFont();
  if (!soundFont) GTEST_SKIP() << "no General MIDI SoundFont installed";
  MidiPlayer player(&device, soundFont);
  ASSERT_TRUE(loadPiece(player, "BGM"));
  ASSERT_TRUE(player.playSegment("BGM"));
}

}  // namespace
}  // namespace morvanta::test
