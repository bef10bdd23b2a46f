// Sound commands played through the whole engine on the headless backend: the real mixer,
// decoder and synthesizer, link files packed the way the authoring tools pack them, and
// what was heard read back from the run's captured mix.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <variant>

#include "common/profile.h"
#include "media/midi/midi_player.h"
#include "support/audio_files.h"
#include "support/game_fixture.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// The tones' peak as a fraction of full scale, 16000 / 32768 ≈ 0.488. The capture's peak and rms
// are read against this scale, as the SoundMix test does.
constexpr int kAmplitude = 16000;  // peak of every test tone
constexpr double kFullPeak = kAmplitude / 32768.0;

// buildLinkFile returns either the packed bytes or something else in a variant. The assertion
// fails the test and returns from this helper without writing anything when bytes are not what
// came back.
void writeLink(GameFolder& game, const std::string& relative,
               const std::vector<mvtlink::MemberBytes>& members) {
  auto built = mvtlink::buildLinkFile(members);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
  game.writeBytes(relative, std::get<std::vector<std::uint8_t>>(built));
}

// Appends a [UserSetting] section to the installed environment text. Callers end each setting with
// CRLF, as the section header does.
std::string environment(const std::string& userSettings) {
  return std::string(kInstalledEnvironment) + "[UserSetting]\r\n" + userSettings;
}

// Holds the scenario until the runner presses the A key, so that a test decides when the
// next commands run. The key stays down for a few passes, so that the loop sees it
// whichever of its two commands is due; its release lets the next gate wait again.
std::string gate(int n) {
  const std::string label = "gate" + std::to_string(n);
  // GetKey leaves the key's state in @0, and the jump repeats the poll while it reads 0. The
  // number n keeps the labels of several gates in one scenario apart.
  return label + ": GetKey 65\nJumpIf @0, ==, 0, " + label + "\n";
}

// One tap opens one gate: the key is down for 5 ms and then released, so the following gate waits
// again.
constexpr const char* kTap = "key 65 down\nwait-ms 5\nkey 65 up\n";

// Each test gets a fresh game folder holding both link files, with every volume at 100.
class SoundCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // All three volumes at 100 let the levels in the mix be compared with the tones' own
    // amplitude.
    game.writeEnvironment(environment("BGMVolume=100\r\nVoiceVolume=100\r\nSEVolume=100\r\n"));
    // The first argument of toneWave is the length in ms, as the tests' own messages show: theme
    // is 700 ms and short is 300 ms. bad.mid holds bytes the synthesizer refuses, as the MIDI test
    // checks.
    writeLink(game, "Data/bgm.lnk",
              {{"theme.wav", toneWave(700, 440, kAmplitude, 2)},
               {"short.wav", toneWave(300, 440, kAmplitude)},
               {"song.mid", midiFile({{0, 1500}}, 2000)},
               {"bad.mid", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0xE7, 0x28}}});
    // voice1 lasts 800 ms, beep 200 ms and hum 400 ms; the timing checks below rest on these
    // lengths.
    writeLink(game, "Data/se.lnk",
              {{"voice1", toneWave(800, 330, kAmplitude)},
               {"beep", toneWave(200, 880, kAmplitude)},
               {"hum", toneWave(400, 220, kAmplitude)}});
  }

  // The scenario opens both links, runs the body, then spins on Escape (27), so it never ends by
  // itself. The run ends with the script's exit or at untilMs, with the mix captured to mix.wav.
  Played run(const std::string& body, const std::string& script, std::uint32_t untilMs = 20000) {
    game.writeScenario("Setup.msd", "OpenMusicLink \"bgm.lnk\"\nOpenSoundLink \"se.lnk\"\n" + body +
                                        "\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
    return play(game, script, untilMs, game.path("mix.wav"));
  }

  // A capture that cannot be read gives an empty Capture rather than stopping the test.
  Capture heard() { return readCapture(game.path("mix.wav")).value_or(Capture{}); }

  GameFolder game;
};

TEST_F(SoundCommands, MusicKeepsPlayingUnderItsOwnNameAndStartsAgainOnceEnded) {
  // The second argument of PlayMusic is 1 for the one-shot short.wav. The taps fall at about 1000
  // and 2005 ms, while short.wav, started at about 1000, ends near 1300.
  Played p =
      run("GetMusicPosition\nSetVar @10, @0\n"
          "PlayMusic \"theme.wav\", 0\n" +
              gate(1) +
              "GetMusicPosition\nSetVar @11, @0\n"
              "PlayMusic \"THEME.WAV\", 0\nGetMusicPosition\nSetVar @12, @0\n"
              "PlayMusic \"short.wav\", 1\n" +
              gate(2) +
              "GetMusicPosition\nSetVar @13, @0\n"
              "PlayMusic \"short.wav\", 1\nGetMusicPosition\nSetVar @14, @0\n",
          std::string("wait-ms 1000\n") + kTap + "wait-ms 1000\n" + kTap + "wait-ms 100\nexit\n");
  EXPECT_EQ(p.var(10), -1) << "no music asked for";
  // theme.wav started near 0, so at the first tap its position is about 1000 ms.
  EXPECT_GE(p.var(11), 950);
  EXPECT_LE(p.var(11), 1100);
  // Names compare without regard to case, so THEME.WAV keeps the running piece and its position
  // only grows.
  EXPECT_GE(p.var(12), p.var(11)) << "the same name in capitals does not restart it";
  EXPECT_EQ(p.var(13), -1) << "the one-shot piece has ended";
  EXPECT_GE(p.var(14), 0) << "the same name again after its end plays again";
  // Replayed at about 2005 ms, the piece reports a position below 50 ms.
  EXPECT_LT(p.var(14), 50);
  EXPECT_EQ(p.engine().musicName, "short.wav");
  const Capture mix = heard();
  // The windows are taken from the times above: 1100–1300 is inside short.wav's first play,
  // 1500–2000 lies between its end and the second tap, and 2100–2200 is the replay.
  EXPECT_GT(mix.rms(1100, 1300), 0.1) << "the short piece";
  EXPECT_LT(mix.peak(1500, 2000), 1e-4) << "silence after it";
  EXPECT_GT(mix.rms(2100, 2200), 0.1) << "played again";
}

TEST_F(SoundCommands, MidiMusicByItsLastThreeLettersInAnyCase) {
  // Without a General MIDI SoundFont, song.mid cannot be heard, so the test is skipped rather than
  // failed.
  if (!findSoundFont()) GTEST_SKIP() << "no General MIDI SoundFont installed";
  Played p = run("PlayMusic \"SONG.MID\", 0\n" + gate(1) +
                     "GetMusicPosition\nSetVar @10, @0\n"
                     "PlayMusic \"bad.mid\", 0\nGetMusicPosition\nSetVar @11, @0\n",
                 std::string("wait-ms 1000\n") + kTap + "wait-ms 2500\nexit\n");
  // While MIDI plays, GetMusicPosition reports 0 instead of a position in ms.
  EXPECT_EQ(p.var(10), 0) << "playing MIDI reports 0";
  EXPECT_EQ(p.var(11), -1) << "data the synthesizer rejects plays nothing";
  EXPECT_EQ(p.engine().musicName, "bad.mid") << "the name stays current";
  const Capture mix = heard();
  EXPECT_GT(mix.rms(100, 900), 0.01);
  // bad.mid was asked for at about 1000 ms and plays nothing. Silence from 2500 to 3500 therefore
  // shows that song.mid was stopped when the name changed.
  EXPECT_LT(mix.peak(2500, 3500), 1e-3) << "the old piece was stopped for the new name";
}

TEST_F(SoundCommands, MusicSwitchOffRecordsTheNameAndOnPlaysIt) {
  // This replaces SetUp's environment and starts with the music switch off.
  game.writeEnvironment(environment("BGMVolume=100\r\nBGM=0\r\n"));
  // menu 10 turns the switch on at 500 ms and off again just after the tap at about 800 ms.
  Played p = run(
      "PlayMusic \"theme.wav\", 1\nGetMusicPosition\nSetVar @10, @0\n" + gate(1) +
          "GetMusicPosition\nSetVar @11, @0\n",
      std::string("wait-ms 500\nmenu 10\nwait-ms 300\n") + kTap + "menu 10\nwait-ms 500\nexit\n");
  EXPECT_EQ(p.var(10), -1) << "switched off: only the name is kept";
  // Turned on at 500 ms, the piece has played about 300 ms by the tap.
  EXPECT_GE(p.var(11), 250) << "switched on: plays from its start";
  // After the run, the environment file's BGM entry reads 0, the switch's state at the end.
  EXPECT_EQ(readProfileInt(game.path("morvanta.env"), "UserSetting", "BGM", -1), 0);
  const Capture mix = heard();
  // Before the switch goes on at 500 ms, nothing is heard; 550–750 falls while it is on, and
  // 850–1300 falls after it went off at about 805.
  EXPECT_LT(mix.peak(0, 490), 1e-4);
  EXPECT_GT(mix.rms(550, 750), 0.1);
  EXPECT_LT(mix.peak(850, 1300), 1e-4) << "switched off again";
}

TEST_F(SoundCommands, EffectsAreStoppedByNumberAndSweptWhenTheyEnd) {
  // The third argument of PlaySound is 0 for the looping hum and 1 for the one-shot beep. hum is
  // started twice on number 1, and beep on number 2.
  Played p = run("PlaySound \"hum\", 1, 0\nPlaySound \"hum\", 1, 0\nPlaySound \"beep\", 2, 1\n" +
                     gate(1) + "GetSoundPosition 1\nSetVar @10, @0\n" +
                     "GetSoundPosition 2\nSetVar @11, @0\nStopSound 1\n"
                     "GetSoundPosition 1\nSetVar @12, @0\n",
                 std::string("wait-ms 1000\n") + kTap + "wait-ms 500\nexit\n");
  EXPECT_GE(p.var(10), 0) << "a looping effect keeps reporting a position";
  // beep is 200 ms long and has ended by the tap at 1000 ms.
  EXPECT_EQ(p.var(11), -1) << "the one-shot effect has ended";
  EXPECT_EQ(p.var(12), -1) << "the stop released the channel";
  // Even after StopSound, one record stays: number 1's, under the channel name SE_1.
  ASSERT_EQ(p.engine().audio.effects.size(), 1u) << "only the most recent record went";
  EXPECT_EQ(p.engine().audio.effects[0].channel, "SE_1");
  const Capture mix = heard();
  // The 600–900 window lies beyond hum's 400 ms, so sound there shows the loop. The stop came at
  // about 1005 ms, before the 1100–1500 window.
  EXPECT_GT(mix.rms(600, 900), 0.1) << "the loop goes on past its 400 ms";
  EXPECT_LT(mix.peak(1100, 1500), 1e-4) << "silence after StopSound";
}

TEST_F(SoundCommands, FadeOutLowersTheMusicLinearlyAndForgetsIt) {
  // The first tap, at about 500 ms, starts a 1000 ms fade. The second, at about 2005, restarts
  // theme.wav and fades it over 0 ms; SetVar @12 runs only if that fade does not hold the
  // scenario.
  Played p =
      run("PlayMusic \"theme.wav\", 0\n" + gate(1) + "FadeOut 1, 1000\n" + gate(2) +
              "PlayMusic \"theme.wav\", 0\nFadeOut 1, 0\nGetMusicPosition\nSetVar @10, @0\n"
              "GetTime\nSetVar @11, @0\nSetVar @12, 1\n",
          std::string("wait-ms 500\n") + kTap + "wait-ms 1500\n" + kTap + "wait-ms 100\nexit\n");
  EXPECT_EQ(p.var(12), 1) << "a fade of 0 ms ends by itself";
  EXPECT_EQ(p.var(10), -1);
  EXPECT_TRUE(p.engine().musicName.empty());
  EXPECT_EQ(p.engine().runState, RunState::Running);
  const Capture mix = heard();
  // This is the reference level, taken before the fade starts.
  const double full = mix.rms(300, 480);
  ASSERT_GT(full, 0.1);
  // The fade starts about 2 ms after the tap at 500 ms.
  EXPECT_NEAR(mix.rms(950, 1050) / full, 0.5, 0.06) << "half way: half the amplitude";
  // The window 1200–1300 is about 750 ms into the 1000 ms fade: 1 − 0.75 = 0.25 of the level.
  EXPECT_NEAR(mix.rms(1200, 1300) / full, 0.25, 0.05);
  // The fade ends near 1502 ms, so the music is gone from 1520 on.
  EXPECT_LT(mix.peak(1520, 2000), 1e-4) << "stopped at the end";
}

TEST_F(SoundCommands, VoiceWaitEndsWithTheVoiceOrAClickWhenSkippable) {
  // The 0 in StartVoice makes the wait ignore the click at 200 ms, and the 1 lets the click about
  // 200 ms after the second tap end it. The last voice is asked for with Ctrl held.
  Played p = run(
      "GetTime\nSetVar @20, @0\nStartVoice \"voice1\", 0\nGetTime\nSetVar @21, @0\n" + gate(1) +
          "GetTime\nSetVar @22, @0\nStartVoice \"voice1\", 1\nGetTime\nSetVar @23, "
          "@0\n" +
          gate(2) + "StartVoice \"voice1\", 0\nGetVoicePosition\nSetVar @24, @0\n",
      std::string("wait-ms 200\nclick 10 10\nwait-ms 1000\n") + kTap +
          "wait-ms 200\nclick 10 10\nwait-ms 100\nkey Ctrl down\n" + kTap + "wait-ms 100\nexit\n");
  // voice1 lasts 800 ms, so the first wait runs its full length despite the click at 200 ms.
  const int unskippable = p.var(21) - p.var(20);
  EXPECT_GE(unskippable, 790) << "the click did not cut the voice short";
  EXPECT_LE(unskippable, 830);
  // Measured from the second tap at about 1205 ms to the click at about 1405 ms.
  const int skipped = p.var(23) - p.var(22);
  EXPECT_GE(skipped, 190) << "the click ended the wait";
  EXPECT_LE(skipped, 220);
  EXPECT_EQ(p.var(24), -1) << "with Ctrl held no voice plays";
  EXPECT_EQ(p.engine().runState, RunState::Running);
}

TEST_F(SoundCommands, AVoiceInMessageTextPlaysWhileTypingGoesOnAndStopsWithTheWait) {
  game.writeMessages({"\\vvoice1;あ\\kい"});
  // The script waits up to 2000 ms for the message page's wait state, then clicks 300 ms later.
  Played p =
      run("ShowMainWindow\nCreateMessageWindow 0, 0, 640, 100, 0\nShowMessage 0\n"
          "SetVar @10, 1\n",
          "wait-state MessagePageWait 2000\nwait-ms 300\nclick 10 10\nwait-ms 500\nexit\n");
  // @10 set to 1 shows that the scenario went on after the message.
  EXPECT_EQ(p.var(10), 1);
  const Capture mix = heard();
  EXPECT_GT(mix.rms(50, 250), 0.1) << "the voice plays during the wait";
  // voice1 would run 800 ms; silence from 450 ms shows that the click stopped it.
  EXPECT_LT(mix.peak(450, 800), 1e-4) << "ending the wait stopped it before its 800 ms";
}

TEST_F(SoundCommands, WithoutSoundFontMidiIsSilentAndWaveMusicPlays) {
  const char* before = getenv("MORVANTA_SOUNDFONT");
  // The value is copied because a later setenv may overwrite the string that getenv returned.
  const std::string saved = before ? before : "";
  // The variable points at a file that does not exist in the game folder.
  setenv("MORVANTA_SOUNDFONT", game.path("missing.sf2").c_str(), 1);
  Played p = run("PlayMusic \"song.mid\", 0\nGetMusicPosition\nSetVar @10, @0\n" + gate(1) +
                     "PlayMusic \"theme.wav\", 0\nGetMusicPosition\nSetVar @11, @0\n",
                 std::string("wait-ms 500\n") + kTap + "wait-ms 500\nexit\n");
  // The variable is restored before any check, so later tests in the process see it as before.
  if (before) {
    setenv("MORVANTA_SOUNDFONT", saved.c_str(), 1);
  } else {
    unsetenv("MORVANTA_SOUNDFONT");
  }
  EXPECT_EQ(p.var(10), -1);
  EXPECT_GE(p.var(11), 0);
  const Capture mix = heard();
  // song.mid plays nothing until the tap at about 500 ms, and theme.wav is heard afterwards.
  EXPECT_LT(mix.peak(0, 490), 1e-4);
  EXPECT_GT(mix.rms(600, 1000), 0.1);
}

// Levels, lengths, silences and loops of a small game, measured in its captured mix.
TEST(SoundMix, LevelsLengthsSilencesAndLoops) {
  GameFolder game;
  // Music is at 50 percent and effects at 100, at a rate of 44100.
  game.writeEnvironment(environment("BGMVolume=50\r\nSEVolume=100\r\n"));
  writeLink(game, "Data/bgm.lnk", {{"loop.wav", toneWave(350, 440, kAmplitude, 1, 44100)}});
  writeLink(game, "Data/se.lnk", {{"beep", toneWave(200, 1000, kAmplitude, 1, 44100)}});
  game.writeScenario("Setup.msd",
                     "OpenMusicLink \"bgm.lnk\"\nOpenSoundLink \"se.lnk\"\n"
                     "GetTime\nSetVar @10, @0\nPlaySound \"beep\", 1, 1\n" +
                         gate(1) +
                         "GetTime\nSetVar @11, @0\nPlayMusic \"loop.wav\", 0\n"
                         "hold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  Played p = play(game, std::string("wait-ms 500\n") + kTap + "wait-ms 2000\nexit\n", 20000,
                  game.path("mix.wav"));
  const Capture mix = readCapture(game.path("mix.wav")).value_or(Capture{});
  ASSERT_EQ(mix.rate, 44100u);
  // The script runs for 500 + 5 + 2000 ms, about 2505 ms of mix.
  EXPECT_NEAR(mix.durationMs(), 2500, 10);

  // The windows are placed by the engine's GetTime, so the checks treat it and the capture's ms as
  // one axis.
  const double beep = p.var(10);
  // A sine's rms is its peak / √2: 0.488 / 1.414 ≈ 0.345.
  EXPECT_NEAR(mix.peak(beep + 10, beep + 190), kFullPeak, 0.01) << "an effect at 100 percent";
  EXPECT_NEAR(mix.rms(beep + 10, beep + 190), kFullPeak / std::sqrt(2.0), 0.01);
  // From 205 ms after the beep's start until the music starts, nothing plays.
  EXPECT_LT(mix.peak(beep + 205, p.var(11)), 1e-4) << "the one-shot is 200 ms long";

  const double music = p.var(11);
  // 50 percent is -602 hundredths of a decibel: half the amplitude. A loop of 350 ms
  // runs on without a gap: every 50 ms window has the tone's full level.
  for (double at = music + 20; at < music + 1900; at += 50) {
    // At half amplitude the rms is 0.488 × 0.5 / 1.414 ≈ 0.173, checked in 38 windows of 50 ms.
    EXPECT_NEAR(mix.rms(at, at + 50), kFullPeak * 0.5 / std::sqrt(2.0), 0.01) << at;
  }
}

}  // namespace
}  // namespace morvanta::test
