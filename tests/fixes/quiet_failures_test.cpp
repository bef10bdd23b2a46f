// Failures the games pass over in silence get one line on standard error, and the runner's
// exit status says when a game could not start or closed because of an error.

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "fixes/program_output.h"
#include "support/game_fixture.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// The bytes of a string, one per char, with no terminator.
std::vector<std::uint8_t> bytesOf(const std::string& text) {
  return {text.begin(), text.end()};
}

// A bitmap header of 4 x 4 pixels with the given header size and bit count, pixels zero.
std::vector<std::uint8_t> bitmapHeader(std::uint8_t infoSize, std::uint8_t bits) {
  // 54 bytes of file and information header, then 64 bytes of pixels, enough for 4 x 4 pixels at
  // up to 32 bits each; by the BMP layout, offset 10 is where the pixels start, 14 the information
  // header's size, 18 and 22 the width and height, 26 the planes and 28 the bits per pixel.
  std::vector<std::uint8_t> b(54 + 64, 0);
  b[0] = 'B';
  b[1] = 'M';
  b[10] = 54;
  b[14] = infoSize;
  b[18] = 4;
  b[22] = 4;
  b[26] = 1;
  b[28] = bits;
  return b;
}

// A RIFF wave of format 2 (ADPCM), which the engine does not play.
std::vector<std::uint8_t> adpcmWave() {
  std::vector<std::uint8_t> w = bytesOf("RIFF....WAVEfmt ");
  const std::uint8_t format[] = {16, 0, 0,    0,    2, 0, 1, 0, 0x44, 0xAC,
                                 0,  0, 0x88, 0x58, 1, 0, 2, 0, 16,   0};
  w.insert(w.end(), std::begin(format), std::end(format));
  const std::uint8_t data[] = {'d', 'a', 't', 'a', 4, 0, 0, 0, 0, 0, 0, 0};
  w.insert(w.end(), std::begin(data), std::end(data));
  return w;
}

// EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; if
// building failed, std::get throws bad_variant_access, which gtest reports as a failure of the
// test.
std::vector<std::uint8_t> linkOf(const std::vector<mvtlink::MemberBytes>& members) {
  auto built = mvtlink::buildLinkFile(members);
  EXPECT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(built));
  return std::get<std::vector<std::uint8_t>>(built);
}

// Counts occurrences of `part` that do not overlap, each search resuming just past the previous
// match.
std::size_t linesWith(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

class QuietFailures : public ::testing::Test {
 protected:
  // Each test starts from the installed environment file.
  void SetUp() override { game.writeEnvironment(); }

  // Runs morvanta-run headless for 3000 ms on the game folder, with `options` placed before the
  // folder argument.
  ProgramOutput runner(const std::string& options = "") {
    return runProgram(std::string(MORVANTA_RUN_PATH) + " --until-ms 3000 " + options + " " +
                      game.dir().string());
  }
  // Reads a file of the game folder, given relative to it, as text.
  std::string slurp(const std::string& relative) {
    auto b = game.readBytes(relative);
    return {b.begin(), b.end()};
  }

  GameFolder game;
};

TEST_F(QuietFailures, EntriesThatCannotBeUsedAreNamedWithTheirLinkFileAndWhy) {
  // Four entries, each made to fail in its own way: a bit count of 2, a 12-byte information
  // header, plain text, and a 400-byte body.
  std::vector<std::uint8_t> pictures = linkOf({{"twobit", bitmapHeader(40, 2)},
                                               {"oldhdr", bitmapHeader(12, 24)},
                                               {"text", bytesOf("just some words")},
                                               {"zcut", std::vector<std::uint8_t>(400, 7)}});
  // The link file keeps its bodies in name order: the last one now ends past the file.
  pictures.resize(pictures.size() - 200);
  game.writeBytes("Data/g.lnk", pictures);
  // A run of 3000 identical bytes and an ADPCM wave, neither of which the sound link can play.
  game.writeBytes("Data/s.lnk", linkOf({{"noise.wav", std::vector<std::uint8_t>(3000, 0x11)},
                                        {"adpcm.wav", adpcmWave()}}));
  game.writeScenario("Setup.msd", R"(
        OpenGraphicLink "g.lnk"
        OpenSoundLink "s.lnk"
        ShowMainWindow
        ShowBackground "twobit", 0, 0
        ShowBackground "oldhdr", 0, 0
        ShowBackground "text", 0, 0
        ShowBackground "zcut", 0, 0
        PlaySound "noise.wav", 1, 0
        PlaySound "adpcm.wav", 2, 0
hold:   GetKey 27
        JumpIf @0, ==, 0, hold
)");
  // Unusable entries are reported and the game goes on, so the runner still exits with 0.
  const ProgramOutput run = runner();
  EXPECT_EQ(run.status, 0);
  // Each report names its link file by its full path inside the game folder.
  const std::string g = (game.dir() / "Data" / "g.lnk").string();
  const std::string s = (game.dir() / "Data" / "s.lnk").string();
  for (const std::string& line : {
           "morvanta: " + g + ": entry \"twobit\" cannot be used: unsupported bit count 2\n",
           "morvanta: " + g +
               ": entry \"oldhdr\" cannot be used: bad header (not a 40-byte bitmap information "
               "header)\n",
           "morvanta: " + g +
               ": entry \"text\" cannot be used: neither a bitmap nor an SG picture\n",
           "morvanta: " + g + ": entry \"zcut\" cannot be used: past the end of the file\n",
           "morvanta: " + s +
               ": entry \"noise.wav\" cannot be used: neither a wave file nor compressed audio "
               "that can be decoded\n",
           "morvanta: " + s +
               ": entry \"adpcm.wav\" cannot be used: bad wave header (not PCM, or data past the "
               "end of the entry)\n",
       }) {
    // Each expected line must appear exactly once, so a repeated report fails as well.
    EXPECT_EQ(linesWith(run.err, line), 1u) << line << "in:\n" << run.err;
  }
  // Six newlines in all: nothing but the six reports is written to standard error.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 6) << run.err;
}

TEST_F(QuietFailures, ADamagedLinkIndexAndAMissingEnvironmentFileAreNamed) {
  // "GLNK", version 100, five records at an offset past the end of the file.
  game.writeBytes("Data/bad.lnk", {'G', 'L', 'N', 'K', 100, 0, 5, 0, 0, 0, 0, 0x10, 0, 0});
  game.writeScenario("Setup.msd", "ShowMainWindow\nOpenGraphicLink \"bad.lnk\"\n");
  // The damaged index is reported with the link file's path; the run's status is not checked here.
  ProgramOutput run = runner();
  EXPECT_NE(run.err.find("morvanta: " + (game.dir() / "Data" / "bad.lnk").string() +
                         ": damaged index (it lies past the end of the file or ends inside a "
                         "record)\n"),
            std::string::npos)
      << run.err;

  // With the environment file gone, the second run reports it by its full path.
  std::filesystem::remove(game.path("morvanta.env"));
  run = runner();
  EXPECT_NE(run.err.find("morvanta: environment file not found: " +
                         (game.dir() / "morvanta.env").string() + "\n"),
            std::string::npos)
      << run.err;
}

// Every case rewrites the environment and scenario of the same folder, then checks both the
// runner's exit status and a fragment of the state file it wrote.
TEST_F(QuietFailures, TheRunnerExitsNonZeroWhenTheGameCouldNotStartOrClosedOnAnError) {
  struct Case {
    const char* what;
    const char* environment;  // null: the installed one
    const char* scenario;
    int status;
    const char* why;  // in the state file
  };
  const Case cases[] = {
      {"plays", nullptr, "ShowMainWindow\nQuit\n", 0, "\"halt_code\": 0"},
      {"a location key that is neither I nor C", "[Environment]\r\nMSD=X\r\n", "Quit\n", 1,
       "\"halt_code\": 5"},
      {"a link file that cannot be opened before the window shows", nullptr,
       "OpenGraphicLink \"none.lnk\"\nShowMainWindow\n", 1, "\"halt_code\": 6"},
      // The engine goes on after this report, but not with its window hidden.
      {"a missing picture before the window shows", nullptr,
       "OpenGraphicLink \"g.lnk\"\nShowBackground \"none\", 0, 0\nShowMainWindow\n", 1,
       "リンクファイルにデータが存在しません"},
      // The game halts with its box and waits: the run fails with a status of its own.
      {"an unknown command with the window shown", nullptr, "ShowMainWindow\n.word 0x61\n", 4,
       "\"halt_code\": 268435457"},
  };
  // A graphic link with the single entry "one", so that a name it lacks, such as "none", is what
  // is missing, not the link itself.
  game.writeBytes("Data/g.lnk", linkOf({{"one", bytesOf("1")}}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.writeEnvironment(c.environment ? c.environment : kInstalledEnvironment);
    game.writeScenario("Setup.msd", c.scenario);
    // --state makes the runner write its state file, which is read back below.
    const ProgramOutput run = runner("--state " + game.path("s.json").string());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(slurp("s.json").find(c.why), std::string::npos) << slurp("s.json");
  }
}

TEST_F(QuietFailures, EveryErrorBoxIsAlsoWrittenToStandardError) {
  game.writeScenario("Setup.msd", "ShowMainWindow\nLoadScenario \"Nowhere.msd\"\n");
  const ProgramOutput run = runner();
  // The error box's code, its message and the file name are all that standard error holds,
  // exactly.
  EXPECT_EQ(run.err,
            "morvanta: Error:00000009 シナリオファイルのオープンに失敗しました。\n\nNowhere.msd\n");
}

}  // namespace
}  // namespace morvanta::test
