// The media libraries are bound when first needed; where one cannot be bound, the game plays
// on without what needs it, said once on standard error, and nothing crashes or hangs.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "fixes/program_output.h"
#include "support/audio_files.h"
#include "support/game_fixture.h"
#include "tools/mvtlink/link_writer.h"

namespace morvanta::test {
namespace {

// Reads a whole file as bytes: the vector is sized from the file first and shrinks to what fread
// actually read, but keeps its full zero-filled size if the file cannot be opened.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  FILE* in = std::fopen(path.c_str(), "rb");
  if (in) {
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
  return bytes;
}

struct Missing {
  const char* soname;
  const char* said;  // the one line's start
  bool waveHeard;    // a PCM wave still plays
};

// Names each case by its soname in gtest's output instead of a dump of the struct's bytes.
void PrintTo(const Missing& missing, std::ostream* out) {
  *out << missing.soname;
}

class MissingLibrary : public testing::TestWithParam<Missing> {};

TEST_P(MissingLibrary, TheGamePlaysOnWithoutWhatNeedsIt) {
  const Missing& missing = GetParam();
  GameFolder game;
  game.writeEnvironment();
  const std::vector<mvtlink::MemberBytes> members{
      {"beep.wav", toneWave(1500)},
      {"tune.ogg", fileBytes(std::filesystem::path(MORVANTA_DEMO_SOUND_DIR) / "evening.ogg")}};
  auto link = mvtlink::buildLinkFile(members);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(link));
  game.writeBytes("Data/s.lnk", std::get<std::vector<std::uint8_t>>(link));
  game.writeScenario("Setup.msd", R"(
        OpenSoundLink "s.lnk"
        ShowMainWindow
        PlaySound "beep.wav", 1, 0
        PlaySound "tune.ogg", 2, 0
hold:   GetKey 27
        JumpIf @0, ==, 0, hold
)");
  // The library without symbols is copied under the media library's soname into a folder placed
  // first on LD_LIBRARY_PATH, so the dynamic loader finds it before the real one.
  const std::filesystem::path libraries = game.dir() / "libraries";
  std::filesystem::create_directories(libraries);
  std::filesystem::copy_file(MORVANTA_NO_SYMBOLS_LIBRARY, libraries / missing.soname);
  const std::filesystem::path capture = game.dir() / "mix.wav";

  const ProgramOutput run =
      runProgram("LD_LIBRARY_PATH=" + libraries.string() + " " + MORVANTA_RUN_PATH +
                 " --until-ms 1200 --audio " + capture.string() + " " + game.dir().string());
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string line = std::string("morvanta: ") + missing.said;
  const std::size_t said = run.err.find(line);
  ASSERT_NE(said, std::string::npos) << run.err;
  // Searching again from just past the first match shows that the line was written only once.
  EXPECT_EQ(run.err.find(line, said + line.size()), std::string::npos) << "said once\n" << run.err;
  // The Ogg entry is reported as unusable whichever of the two libraries is missing.
  EXPECT_NE(run.err.find("\"tune.ogg\" cannot be used"), std::string::npos) << run.err;
  const std::optional<Capture> mix = readCapture(capture);
  ASSERT_TRUE(mix);
  // A peak above 0.1 in that span counts as the tone being heard: with the codecs missing the PCM
  // wave still plays, and with the resampler missing nothing is mixed at all.
  EXPECT_EQ(mix->peak(100, 1100) > 0.1, missing.waveHeard);
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, MissingLibrary,
    testing::Values(Missing{MORVANTA_SONAME_AVCODEC,
                            "compressed sounds and movies cannot be played: ", true},
                    Missing{MORVANTA_SONAME_SWRESAMPLE, "sounds cannot be mixed: ", false}),
    [](const testing::TestParamInfo<Missing>& info) {
      // The names follow the order of the values above: index 0 is the codec library and 1 the
      // resampler.
      return info.index == 0 ? std::string("Codecs") : std::string("Resampler");
    });

}  // namespace
}  // namespace morvanta::test
