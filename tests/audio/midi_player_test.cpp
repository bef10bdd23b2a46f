// The MIDI player with the real synthesizer and SoundFont, rendering into the headless
// sound device, heard through what the device captured.

#include "media/midi/midi_player.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/temp_folder.h"
#include "platform/headless/headless_sound_device.h"
#include "support/audio_files.h"

namespace morvanta::test {
namespace {

// kOnce plays a piece a single time; kLoop adds the repeat bit, so the segment starts over at the
// end of each 400 ms pass until it is stopped.
constexpr std::uint32_t kOnce = kSegmentStandardMidi;
constexpr std::uint32_t kLoop = kSegmentStandardMidi | kSegmentRepeat;

// A 300 ms note, then a rest up to 400 ms: one pass of the piece.
std::vector<std::uint8_t> shortPiece() {
  return midiFile({{0, 300}}, 400);
}

class MidiPlayerTest : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp skips the test body as well, so the bodies never meet a null player or a
  // missing SoundFont.
  void SetUp() override {
    soundFont = findSoundFont();
    if (!soundFont) GTEST_SKIP() << "no General MIDI SoundFont installed";
    player = std::make_unique<MidiPlayer>(&device, soundFont);
    // With this device the performance must be ready as soon as the player is built, so every test
    // body can load and play at once without waiting.
    ASSERT_TRUE(player->hasPerformance());
    // Capture starts before anything plays, so the millisecond windows the tests read, such as
    // rms(20, 280), count from this point.
    ASSERT_TRUE(device.startCapture(folder.path("capture.wav")));
  }

  // Puts `bytes` into a file behind `padding` bytes of other data and loads them.
  bool load(const std::string& name, const std::vector<std::uint8_t>& bytes, std::uint32_t flags,
            std::uint32_t padding = 7) {
    // The padding is filled with 0xAA rather than MIDI data, so a load only succeeds if the player
    // reads from the given offset. With the default padding of 7, the piece starts at byte 7 of
    // the file.
    std::vector<std::uint8_t> file(padding + bytes.size(), 0xAA);
    std::copy(bytes.begin(), bytes.end(), file.begin() + padding);
    // Each load writes a fresh file named by the counter, so source0 is always the first load's
    // file, which the name test opens again.
    const std::string relative = "source" + std::to_string(files++);
    folder.writeBytes(relative, file);
    source = File::open(folder.path(relative), File::Mode::ReadExisting);
    // The offset and length cover exactly the piece, so the player must read neither the padding
    // before it nor anything after it.
    return player->loadSegment(name, *source, padding, std::uint32_t(bytes.size()), flags);
  }

  // Advances relative to the device clock, so tests give durations rather than absolute times.
  void advance(std::uint64_t ms) { device.advanceTo(device.now() + ms); }

  Capture finish() {
    device.finishCapture();
    // An unreadable capture gives an empty Capture, so the level checks fail instead of
    // dereferencing an empty optional.
    return readCapture(folder.path("capture.wav")).value_or(Capture{});
  }

  TempFolder folder;
  HeadlessSoundDevice device;
  std::optional<std::filesystem::path> soundFont;
  std::unique_ptr<MidiPlayer> player;
  std::optional<File> source;
  int files = 0;
};

TEST_F(MidiPlayerTest, LoadsOnlyWhatTheSynthesizerPlays) {
  const std::vector<std::uint8_t> good = shortPiece();
  std::vector<std::uint8_t> smpte = good;
  smpte[12] = 0xE7;  // -25 frames a second: time code rather than beats
  // Keeps only 26 bytes, so the file ends inside the track, before the length its header promises.
  std::vector<std::uint8_t> cutShort(good.begin(), good.begin() + 26);
  std::vector<std::uint8_t> badStatus = good;
  badStatus[23] = 0x05;  // the first event loses its status, with no running status before it
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool loads;
  } cases[] = {
      {"a standard MIDI file", good, true},
      {"random bytes", {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 1, 2, 3, 4, 5, 6}, false},
      {"nothing at all", {}, false},
      {"a RIFF wave instead", toneWave(50), false},
      {"time-code timing", smpte, false},
      {"a track cut short", cutShort, false},
      {"an event without a status", badStatus, false},
  };
  // Each case is released after it loads, so the name BGM is free for the next case.
  // releaseSegment succeeding only for a piece that loaded shows that a failed load keeps nothing
  // under the name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load("BGM", c.bytes, kOnce), c.loads);
    EXPECT_EQ(player->releaseSegment("BGM"), c.loads);
  }
}

TEST_F(MidiPlayerTest, RefusesNamesInUseOrTooLongAndDataOutsideTheFile) {
  ASSERT_TRUE(load("BGM", shortPiece(), kLoop));
  ASSERT_TRUE(player->playSegment("BGM"));
  // The name is refused while the looping BGM is loaded and playing.
  EXPECT_FALSE(load("BGM", shortPiece(), kOnce)) << "a second BGM while one is loaded";
  EXPECT_EQ(player->isSegmentPlaying("BGM"), 1) << "the first one keeps playing";
  // 64 characters are refused and 63 accepted, so the longest usable name has 63 characters.
  EXPECT_FALSE(load(std::string(64, 'N'), shortPiece(), kOnce));
  EXPECT_TRUE(load(std::string(63, 'N'), shortPiece(), kOnce));

  std::optional<File> small = File::open(folder.path("source0"), File::Mode::ReadExisting);
  // The first call asks for a length that runs far past the small source0 file, and the second
  // starts past its end. releaseSegment failing afterwards shows that neither kept anything under
  // PAST.
  EXPECT_FALSE(player->loadSegment("PAST", *small, 7, 4000000000u, kOnce));
  EXPECT_FALSE(player->loadSegment("PAST", *small, 4000000000u, 10, kOnce));
  EXPECT_FALSE(player->releaseSegment("PAST"));
}

TEST_F(MidiPlayerTest, OneShotEndsByItselfAndLoopRunsUntilStopped) {
  ASSERT_TRUE(load("ONCE", shortPiece(), kOnce));
  ASSERT_TRUE(load("LOOP", shortPiece(), kLoop));
  EXPECT_EQ(player->isSegmentPlaying("ONCE"), 0) << "loaded, not started";

  ASSERT_TRUE(player->playSegment("ONCE"));
  EXPECT_EQ(player->isSegmentPlaying("ONCE"), 1);
  advance(1000);  // 0..1000: the note, its release, then nothing
  EXPECT_EQ(player->isSegmentPlaying("ONCE"), 0);

  ASSERT_TRUE(player->playSegment("LOOP"));
  advance(2000);  // 1000..3000: five passes of the piece
  EXPECT_EQ(player->isSegmentPlaying("LOOP"), 1);
  ASSERT_TRUE(player->stopSegment("LOOP"));
  EXPECT_EQ(player->isSegmentPlaying("LOOP"), 0);
  advance(500);  // 3000..3500: cut off at once
  ASSERT_TRUE(player->playSegment("LOOP")) << "a stopped segment plays again";
  advance(200);  // 3500..3700
  EXPECT_EQ(player->isSegmentPlaying("NEVER"), 0);
  EXPECT_FALSE(player->playSegment("NEVER"));
  EXPECT_FALSE(player->stopSegment("NEVER"));

  const Capture heard = finish();
  EXPECT_GT(heard.rms(20, 280), 0.01) << "the one-shot note";
  EXPECT_LT(heard.peak(800, 1000), 1e-3) << "the one-shot's release has died away";
  for (int pass = 0; pass < 5; ++pass) {
    // Passes start every 400 ms from the 1000 ms play: 1000, 1400, …, 2600. The 20..280 window
    // lies inside each 300 ms note.
    const double start = 1000 + 400 * pass;
    EXPECT_GT(heard.rms(start + 20, start + 280), 0.01) << "loop pass " << pass;
  }
  // The window begins 10 ms after the stop at 3000, leaving room for the cut-off itself.
  EXPECT_LT(heard.peak(3010, 3500), 1e-4) << "nothing after the stop";
  EXPECT_GT(heard.rms(3520, 3700), 0.01) << "played again";
}

TEST_F(MidiPlayerTest, LevelsFollowThePercentageInDecibels) {
  // A 2000 ms note sounds through every 400 ms window. Each playAt stops the segment, so the next
  // play starts again at the note's onset.
  ASSERT_TRUE(load("BGM", midiFile({{0, 2000}}), kOnce));
  const double window = 400;
  auto playAt = [&](int percent) {
    EXPECT_TRUE(player->setSegmentVolume("BGM", percent)) << percent;
    EXPECT_TRUE(player->playSegment("BGM"));
    advance(std::uint64_t(window));
    EXPECT_TRUE(player->stopSegment("BGM"));
  };
  playAt(100);
  playAt(50);
  playAt(10);
  playAt(0);
  playAt(-3);
  EXPECT_FALSE(player->setSegmentVolume("BGM", 101)) << "no gain above the written level";
  EXPECT_FALSE(player->setSegmentVolume("NONE", 50));
  playAt(100);  // the refused 101 left the stored level as it was

  const Capture heard = finish();
  // Measures 100..300 ms into the index-th 400 ms window (for index 1, 500..700 ms), away from the
  // onset and the stop.
  auto level = [&](int index) { return heard.rms(index * window + 100, index * window + 300); };
  const double full = level(0);
  ASSERT_GT(full, 0.01);
  // The ratios follow gain = 10^(level/2000): -602 gives about 0.5, -2000 gives 0.1, and -9600
  // gives about 1.6e-5, well under 2e-4.
  EXPECT_NEAR(level(1) / full, 0.5, 0.01) << "50 percent: -602";
  EXPECT_NEAR(level(2) / full, 0.1, 0.005) << "10 percent: -2000";
  EXPECT_LT(level(3) / full, 2e-4) << "0 percent: -9600";
  EXPECT_LT(level(4) / full, 2e-4) << "below 0 is the same floor";
  EXPECT_NEAR(level(5) / full, 1.0, 0.01);
}

// Each case removes one thing the performance needs. The player still constructs, but it refuses
// every operation, even with a valid piece.
TEST(MidiPlayerWithoutPerformance, EveryOperationFails) {
  TempFolder folder;
  folder.writeBytes("not-a-soundfont.sf2", {'n', 'o', 'p', 'e'});
  folder.writeBytes("piece.mid", shortPiece());
  HeadlessSoundDevice device;
  struct Case {
    const char* what;
    SoundDevice* device;
    std::optional<std::filesystem::path> soundFont;
  } cases[] = {
      {"no SoundFont", &device, std::nullopt},
      {"a file that is no SoundFont", &device, folder.path("not-a-soundfont.sf2")},
      {"no device", nullptr, findSoundFont()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MidiPlayer player(c.device, c.soundFont);
    std::optional<File> file = File::open(folder.path("piece.mid"), File::Mode::ReadExisting);
    EXPECT_FALSE(player.hasPerformance());
    // The piece itself is a valid standard MIDI file, so this refusal comes only from the missing
    // performance.
    EXPECT_FALSE(player.loadSegment("BGM", *file, 0, std::uint32_t(*file->size()), kOnce));
    EXPECT_FALSE(player.playSegment("BGM"));
    EXPECT_FALSE(player.setSegmentVolume("BGM", 50));
    EXPECT_EQ(player.isSegmentPlaying("BGM"), 0);
  }
}

}  // namespace
}  // namespace morvanta::test
