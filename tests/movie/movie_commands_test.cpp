// Movies played through the whole engine on the headless backend: real files made by the
// ffmpeg tool, the real decoder, the movie wait as the scenario sees it, the picture a
// screenshot shows and the sound the run's mix captured.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

#include "engine/movie/movie_control.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/main_window.h"
#include "engine/sound/audio_policy.h"
#include "support/audio_files.h"
#include "support/game_fixture.h"
#include "support/movie_files.h"
#include "support/screenshot_files.h"

namespace morvanta::test {
namespace {

// Colours are written as 0xRRGGBB, the same order in which near() and the screenshot reader
// compare them.
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The first entry of movieFormats(), copied once into a function-local static on first use, so
// later calls return the same object.
const MovieFormat& mpeg1() {
  static const MovieFormat format = movieFormats()[0];
  return format;
}

// The fifth entry of movieFormats(), held the same way; the wait-length tests use it where only
// the timing matters.
const MovieFormat& silentMpeg1() {
  static const MovieFormat format = movieFormats()[4];
  return format;
}

// What a player would see: the picture presented to the window with the movie over it, as
// in a screenshot.
struct Seen {
  HeadlessPicture picture;
  std::uint32_t at(int x, int y) const { return picture.rgbAt(x, y); }
};

// Wraps the runner's seen picture, which combines the presented game picture and the movie over
// it, so tests can read pixels with at().
Seen seen(Played& p) {
  return {p.runner->seenPicture()};
}

// Colours after lossy coding: each channel within a margin of the expected one.
::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected) {
  // Shift 0 reads the blue byte, 8 green and 16 red. For example, 0xE01010 against kRed differs by
  // 31, 16 and 16, so it passes; 0xB00000 differs by 79 in red and fails.
  for (int shift : {0, 8, 16}) {
    const int a = int(actual >> shift & 0xFF);
    const int e = int(expected >> shift & 0xFF);
    if (std::abs(a - e) > 40) {
      return ::testing::AssertionFailure()
             << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// Reads the whole state file and takes the first number after "virtual_ms": in it. A file that
// cannot be opened gives empty text, no match and so 0.
std::uint32_t virtualMs(const std::filesystem::path& stateFile) {
  std::ifstream in(stateFile);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::smatch match;
  // The pattern needs exactly one space after the colon, as the state dump writes it.
  if (!std::regex_search(text, match, std::regex("\"virtual_ms\": (\\d+)"))) return 0;
  return std::uint32_t(std::stoul(match[1]));
}

// Scenario: a white screen, the movie, then a mark and a loop that keeps the run going.
std::string movieScenario(const std::string& file, const std::string& rect, int skippable) {
  // For "m.mpg", "100, 50, 320, 240" and 0 the movie line reads StartMovie "m.mpg", 100, 50, 320,
  // 240, 0. SetVar @1, 1 runs only once the movie wait is over, which is how tests tell that the
  // scenario went on. The hold loop jumps back while @0 is 0, so the run stays alive after the
  // mark.
  return "ShowMainWindow\nShowBackground \"w\", 0, 0\nStartMovie \"" + file + "\", " + rect + ", " +
         std::to_string(skippable) + "\nSetVar @1, 1\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n";
}

class MovieCommands : public ::testing::Test {
 protected:
  // Music volume starts at 100 so the movie's sound is captured at full level; the loudness test
  // rewrites this setting per run.
  void SetUp() override {
    game.writeEnvironment(std::string(kInstalledEnvironment) +
                          "[UserSetting]\r\nBGMVolume=100\r\n");
  }

  // Two one-second segments, red then blue. A failed ASSERT here returns only from this helper, so
  // the calling test goes on.
  void makeRedThenBlue(const std::string& name, const MovieFormat& format = mpeg1()) {
    ASSERT_TRUE(makeMovie(game.path("Data/" + name), format, {{"red", 1000}, {"blue", 1000}}));
  }

  // Rewrites Setup.msd on each call, so every run starts the scenario afresh with this file,
  // rectangle and skip flag. untilMs bounds the run and audio names an optional capture file.
  Played run(const std::string& file, const std::string& script, int skippable = 0,
             const std::string& rect = "100, 50, 320, 240", std::uint32_t untilMs = 20000,
             const std::filesystem::path& audio = {}) {
    game.writeScenario("Setup.msd", movieScenario(file, rect, skippable));
    return play(game, script, untilMs, audio);
  }

  // How long the movie wait lasted, in virtual milliseconds.
  std::uint32_t waitLength(const std::string& file, const std::string& rect = "100, 50, 320, 240") {
    // Dumps state once the movie wait begins and again once the engine is Running, giving up after
    // 20000 ms. The two virtual clocks bracket the wait.
    Played p =
        run(file,
            "wait-state MovieWait\nstate " + game.path("a.json").string() +
                "\nwait-state Running 20000\nstate " + game.path("b.json").string() + "\nexit\n",
            0, rect);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.var(1), 1) << "the scenario went on after the movie";
    return virtualMs(game.path("b.json")) - virtualMs(game.path("a.json"));
  }

  GameFolder game;
};

TEST_F(MovieCommands, TheWaitLastsTheMovieAndEndsWithinAPictureOfItsEnd) {
  makeRedThenBlue("m.mpg", silentMpeg1());
  // Fifty pictures of 40 ms: the last is due at 1960 ms and has its time until 2000 ms.
  const std::uint32_t length = waitLength("m.mpg");
  // The bounds allow the wait to end one millisecond before or two after the movie's 2000 ms.
  EXPECT_GE(length, 1999u);
  EXPECT_LE(length, 2002u);
}

TEST_F(MovieCommands, MidWayThePictureShowsTheFrameDueInItsRectangleOverTheGame) {
  makeRedThenBlue("m.mpg");
  // 160 x 120 pictures stretched into 320 x 240 at (100, 50).
  Played early = run("m.mpg", "wait-state MovieWait\nwait-ms 500\nexit\n");
  EXPECT_EQ(early.engine().runState, RunState::MovieWait);
  Seen a = seen(early);
  // The rectangle covers x 100 to 419 and y 50 to 289, so (260, 170) is its centre. Points one
  // pixel inside the corners avoid the scaled edges.
  EXPECT_TRUE(near(a.at(260, 170), kRed));
  EXPECT_TRUE(near(a.at(101, 51), kRed)) << "top left corner of the rectangle";
  EXPECT_TRUE(near(a.at(418, 288), kRed)) << "bottom right corner of the rectangle";
  // Column 420 and row 290 are the first pixels past the rectangle's right and bottom edges.
  EXPECT_EQ(a.at(99, 170), kWhite) << "left of the rectangle";
  EXPECT_EQ(a.at(420, 170), kWhite) << "right of the rectangle";
  EXPECT_EQ(a.at(260, 49), kWhite) << "above";
  EXPECT_EQ(a.at(260, 290), kWhite) << "below";
  // The game's own screen buffer still has 0xFF in the first byte of the centre pixel, so the
  // movie is laid over the game picture and not drawn into it.
  EXPECT_EQ(early.engine().display->screen.row(170)[260 * 3], 0xFF) << "the game picture stays";

  Played late = run("m.mpg", "wait-state MovieWait\nwait-ms 1500\nexit\n");
  EXPECT_TRUE(near(seen(late).at(260, 170), kBlue));
}

// The file a screenshot writes, read back: the movie's picture in its rectangle, the game's
// white picture around it, in the movie's colours at the time of the screenshot.
TEST_F(MovieCommands, TheScreenshotFileShowsTheMovieOverThePresentedPicture) {
  makeRedThenBlue("m.mpg");
  struct Case {
    int ms;
    std::uint32_t movie;
  };
  // One run per case, each with the movie sampled in its red half or its blue half.
  for (const Case& c : {Case{500, kRed}, Case{1500, kBlue}}) {
    SCOPED_TRACE(c.ms);
    const auto file = game.path("shot.png");
    run("m.mpg", "wait-state MovieWait\nwait-ms " + std::to_string(c.ms) + "\nscreenshot " +
                     file.string() + "\nexit\n");
    const auto shot = readScreenshot(file);
    ASSERT_TRUE(shot.has_value());
    // The screenshot is the whole 640 x 480 window and not just the movie rectangle.
    ASSERT_EQ(shot->width, 640);
    ASSERT_EQ(shot->height, 480);
    // The rectangle runs from (100, 50) to (420, 290): its corners, and just outside it.
    for (const Point at :
         {Point{260, 170}, Point{101, 51}, Point{418, 51}, Point{101, 288}, Point{418, 288}}) {
      EXPECT_TRUE(near(rgbAt(*shot, at.x, at.y), c.movie)) << at.x << " " << at.y;
    }
    // Just outside each edge, plus the window's own corners, must be the exact white of the
    // background.
    for (const Point at : {Point{99, 170}, Point{420, 170}, Point{260, 49}, Point{260, 290},
                           Point{0, 0}, Point{639, 479}}) {
      EXPECT_EQ(rgbAt(*shot, at.x, at.y), kWhite) << at.x << " " << at.y;
    }
  }
}

TEST_F(MovieCommands, AfterTheEndTheGamePictureShowsAgain) {
  makeRedThenBlue("m.mpg");
  // Waits up to 5000 ms for the engine to leave the movie wait, then lets 10 ms pass so the end
  // takes effect.
  Played p = run("m.mpg", "wait-state MovieWait\nwait-state Running 5000\nwait-ms 10\nexit\n");
  EXPECT_FALSE(p.platform().movieScreen().shown());
  EXPECT_FALSE(movieOpen(p.engine()));
  EXPECT_EQ(seen(p).at(260, 170), kWhite);
}

TEST_F(MovieCommands, ASkippableMovieEndsOnTheAdvanceInputAndAnotherDoesNot) {
  makeRedThenBlue("m.mpg");
  struct Case {
    const char* input;
    int skippable;
    bool ends;
  };
  // With the skip flag, a left click, Enter, Space and Ctrl each end the movie. Without it nothing
  // does, and a right click never does.
  for (const Case& c : {Case{"click 200 100", 1, true}, Case{"key Enter tap", 1, true},
                        Case{"key Space tap", 1, true}, Case{"key Ctrl tap", 1, true},
                        Case{"click 200 100", 0, false}, Case{"key Enter tap", 0, false},
                        Case{"rclick 200 100", 1, false}}) {
    // The input comes 300 ms into the movie, and 20 ms more lets the engine act on it before the
    // checks.
    Played p =
        run("m.mpg",
            std::string("wait-state MovieWait\nwait-ms 300\n") + c.input + "\nwait-ms 20\nexit\n",
            c.skippable);
    EXPECT_EQ(p.engine().runState != RunState::MovieWait, c.ends) << c.input << " " << c.skippable;
    // @1 becomes 1 only when the scenario has gone past the movie.
    EXPECT_EQ(p.var(1), c.ends ? 1 : 0) << c.input;
    EXPECT_EQ(p.platform().movieScreen().shown(), !c.ends) << c.input;
  }
}

TEST_F(MovieCommands, AMissingMovieReportsError15WithItsName) {
  // The skip flag is 1 but plays no part, since the file never opens.
  Played p = run("nothere.mpg", "wait-ms 200\nexit\n", 1);
  ASSERT_EQ(p.boxes().size(), 1u);
  // The box shows the halt code as eight hex digits, then the message, a blank line and the name
  // as the scenario wrote it.
  EXPECT_EQ(p.boxText(0), "Error:0000000f ムービーの再生に失敗しました。\n\nnothere.mpg");
  EXPECT_EQ(p.engine().haltCode, 15u);
  // The halt stops the scenario before SetVar, so @1 keeps its initial 0.
  EXPECT_EQ(p.var(1), 0);
}

TEST_F(MovieCommands, NamesAreFoundWithoutRegardToCase) {
  // The file is made as Opening.MPG and asked for as opening.mpg.
  makeRedThenBlue("Opening.MPG");
  Played p = run("opening.mpg", "wait-state MovieWait\nwait-ms 100\nexit\n");
  EXPECT_TRUE(p.boxes().empty());
  EXPECT_TRUE(p.platform().movieScreen().shown());
}

TEST_F(MovieCommands, ReturningToTheTitleSilencingAndClosingTheWindowCloseAPlayingMovie) {
  makeRedThenBlue("m.mpg");
  using Close = void (*)(Engine&);
  // Each cast gives the three functions one pointer type, so they fit in one initializer list.
  // Each case starts a fresh run.
  for (Close close : {Close(&restartGame), Close(&silenceAll), Close(&closeMainWindow)}) {
    Played p = run("m.mpg", "wait-state MovieWait\nwait-ms 300\nexit\n");
    ASSERT_TRUE(p.platform().movieScreen().shown());
    const std::uint64_t before = p.platform().movieScreen().framesShown();
    close(p.engine());
    EXPECT_FALSE(movieOpen(p.engine()));
    EXPECT_FALSE(p.platform().movieScreen().shown());
    // Advances the clock 200 ms, one millisecond at a time, updating the movie each step. An
    // unchanged framesShown count proves no picture arrives after closing.
    for (int i = 0; i < 200; ++i) {
      p.platform().clock().advance(1);
      updateMovie(p.engine());
    }
    EXPECT_EQ(p.platform().movieScreen().framesShown(), before) << "no picture after closing";
  }
}

TEST_F(MovieCommands, CancelMovieAfterASkippedMovieIsHarmless) {
  makeRedThenBlue("m.mpg");
  // The movie is skippable at 160 x 120 in the top left, and CancelMovie runs right after the
  // skipped movie, when none is playing.
  game.writeScenario("Setup.msd",
                     "ShowMainWindow\nStartMovie \"m.mpg\", 0, 0, 160, 120, 1\nCancelMovie\n"
                     "SetVar @1, 1\nhold: GetKey 27\nJumpIf @0, ==, 0, hold\n");
  Played p = play(game, "wait-state MovieWait\nclick 10 10\nwait-ms 50\nexit\n");
  EXPECT_EQ(p.var(1), 1);
  EXPECT_FALSE(p.platform().movieScreen().shown());
}

// Damaged and odd input: error 15 or a clean end of the wait, never a hang.
TEST_F(MovieCommands, BadFilesAndRectanglesGiveError15OrACleanEnd) {
  makeRedThenBlue("good.mpg");
  const std::vector<std::uint8_t> good = game.readBytes("Data/good.mpg");
  // The first half of the file's bytes, cut mid-stream.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
  game.writeBytes("Data/truncated.mpg", truncated);
  std::vector<std::uint8_t> damaged = good;
  // Overwrites 4000 bytes starting a third of the way in with the pattern i * 37 mod 256. The span
  // stays inside the file only if it is at least about 6000 bytes long.
  for (std::size_t i = damaged.size() / 3; i < damaged.size() / 3 + 4000; ++i)
    damaged[i] = std::uint8_t(i * 37);
  game.writeBytes("Data/damaged.mpg", damaged);
  game.writeBytes("Data/text.mpg", {'h', 'e', 'l', 'l', 'o', '\n'});
  game.writeBytes("Data/empty.mpg", {});
  // A valid wave file, so the error case covers real media that is not a movie.
  game.writeBytes("Data/tone.wav", toneWave(500));

  struct Case {
    const char* file;
    const char* rect;
    bool error;
  };
  // An empty, negative-width or off-screen rectangle and a cut or damaged stream end the wait
  // cleanly. A width of 100000, extreme int values, text, empty and wave input give error 15.
  for (const Case& c :
       {Case{"truncated.mpg", "0, 0, 320, 240", false},
        Case{"damaged.mpg", "0, 0, 320, 240", false}, Case{"good.mpg", "0, 0, 0, 0", false},
        Case{"good.mpg", "100, 100, -50, 20", false},
        Case{"good.mpg", "5000, 5000, 320, 240", false},
        Case{"good.mpg", "-2147483647, -5, 2147483647, 100", true},
        Case{"good.mpg", "0, 0, 100000, 240", true}, Case{"text.mpg", "0, 0, 320, 240", true},
        Case{"empty.mpg", "0, 0, 320, 240", true}, Case{"tone.wav", "0, 0, 320, 240", true}}) {
    // 5000 ms is well past the two-second movie, so a clean case has time to reach SetVar.
    Played p = run(c.file, "wait-ms 5000\nexit\n", 0, c.rect);
    if (c.error) {
      ASSERT_EQ(p.boxes().size(), 1u) << c.file << " " << c.rect;
      EXPECT_EQ(p.engine().haltCode, 15u) << c.file;
    } else {
      EXPECT_TRUE(p.boxes().empty()) << c.file << " " << c.rect;
      EXPECT_EQ(p.var(1), 1) << c.file << " " << c.rect << ": the wait ended";
    }
  }
}

TEST_F(MovieCommands, AnUnseenMovieStillLastsItsLength) {
  makeRedThenBlue("m.mpg", silentMpeg1());
  // A zero-sized rectangle shows nothing, yet the wait must still last the full 2000 ms.
  const std::uint32_t length = waitLength("m.mpg", "0, 0, 0, 0");
  EXPECT_GE(length, 1999u);
  EXPECT_LE(length, 2002u);
}

TEST_F(MovieCommands, TwoRunsShowAndSoundTheSame) {
  makeRedThenBlue("m.mpg");
  auto once = [&](const std::string& tag) {
    const auto shot = game.path(tag + ".png");
    // Captures the screenshot at 1234 ms and the sound over the whole run. Identical bytes across
    // two runs show that picture and mix depend only on the virtual clock.
    Played p =
        run("m.mpg", "wait-state MovieWait\nwait-ms 1234\nscreenshot " + shot.string() + "\nexit\n",
            0, "100, 50, 320, 240", 20000, game.path(tag + ".wav"));
    return std::make_pair(game.readBytes(tag + ".png"), game.readBytes(tag + ".wav"));
  };
  const auto first = once("one");
  const auto second = once("two");
  // Checks that a screenshot was written, so two empty reads cannot pass as equal.
  EXPECT_FALSE(first.first.empty());
  EXPECT_EQ(first.first, second.first);
  EXPECT_EQ(first.second, second.second);
}

TEST_F(MovieCommands, TheSoundPlaysAtTheMusicLevel) {
  makeRedThenBlue("m.mpg");
  // Rewrites the music volume before each run, then plays the whole movie: Running, the movie
  // wait, Running again. A missing capture counts as silence.
  auto loudness = [&](const char* volume) {
    game.writeEnvironment(std::string(kInstalledEnvironment) +
                          "[UserSetting]\r\nBGMVolume=" + volume + "\r\n");
    run("m.mpg", "wait-state Running 5000\nwait-state MovieWait\nwait-state Running 5000\nexit\n",
        0, "0, 0, 160, 120", 20000, game.path("mix.wav"));
    const auto capture = readCapture(game.path("mix.wav"));
    // The RMS between 500 and 1500 in the capture falls inside the movie.
    return capture ? capture->rms(500, 1500) : 0.0;
  };
  const double full = loudness("100");
  const double half = loudness("50");
  // A sine at half of full scale.
  EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.03);
  // At volume 50 the RMS halves, so the level scales the amplitude linearly.
  EXPECT_NEAR(half / full, 0.5, 0.02);
}

// Runs the test below once for each entry of movieFormats().
class MovieFormats : public MovieCommands, public ::testing::WithParamInterface<MovieFormat> {};

TEST_P(MovieFormats, PlaysWithItsPictureItsSoundAndItsLength) {
  const MovieFormat& format = GetParam();
  const std::string name = "m" + format.extension;
  makeRedThenBlue(name, format);
  const std::uint32_t length = waitLength(name);
  // These bounds are wider than the MPEG-1 tests' bounds: 40 ms below 2000 and 140 above.
  EXPECT_GE(length, 1960u);
  EXPECT_LE(length, 2140u);

  Played p = run(name, "wait-state MovieWait\nwait-ms 1500\nexit\n", 0, "100, 50, 320, 240", 20000,
                 game.path("mix.wav"));
  EXPECT_TRUE(near(seen(p).at(260, 170), kBlue));
  const auto capture = readCapture(game.path("mix.wav"));
  ASSERT_TRUE(capture.has_value());
  const double level = capture->rms(500, 1400);
  // A format with no audio must give exact silence; the others must give the same half-scale sine
  // within 0.04.
  if (format.audio.empty()) {
    EXPECT_EQ(level, 0.0);
  } else {
    EXPECT_NEAR(level, 0.5 / std::sqrt(2.0), 0.04);
  }
}

// Each instance is named after its format's name field.
INSTANTIATE_TEST_SUITE_P(Containers, MovieFormats, ::testing::ValuesIn(movieFormats()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace morvanta::test
