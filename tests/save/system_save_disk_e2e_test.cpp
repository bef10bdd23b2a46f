// The system save through the engine on the headless backend when the disk fills up: it is
// whole or not there at all, standard error says why, and a file that an older engine left
// short is whole again after the next start, with what it held.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The size the format gives a file with these bytes: everything up to the flag size, and
// as many flag bytes as that says.
std::size_t formatSize(const std::vector<std::uint8_t>& b) {
  return b.size() < 9390 ? 9390 : 9390 + std::size_t(std::uint32_t(i32At(b, 9386)));
}

class SystemSaveOnAFullDisk : public ::testing::Test {
 protected:
  void SetUp() override { game.writeEnvironment(); }
  std::filesystem::path saveFile() { return game.path("SaveData/Save00.dat"); }

  GameFolder game;
};

// The report's case: no Save00.dat yet and room for 4 KiB of it.
TEST_F(SystemSaveOnAFullDisk, FirstStartLeavesNoShortFileAndSaysWhy) {
  game.writeScenario("Setup.msd", "SetVar @1, 1\nQuit\n");
  // Files may grow to 4 KiB only; writing past that fails as on a full disk.
  const std::filesystem::path errors = game.path("errors.txt");
  const std::string command = "bash -c \"trap '' XFSZ; ulimit -f 4; exec " +
                              std::string(MORVANTA_RUN_PATH) + " " + game.dir().string() + "\" 2>" +
                              errors.string();
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_FALSE(std::filesystem::exists(saveFile()))
      << "left " << game.readBytes("SaveData/Save00.dat").size() << " bytes long";
  EXPECT_FALSE(std::filesystem::exists(game.path("SaveData/Save00.dat.tmp")));
  const auto said = game.readBytes("errors.txt");
  EXPECT_NE(std::string(said.begin(), said.end())
                .find("morvanta: cannot write the system save " + saveFile().string() + ": " +
                      std::strerror(EFBIG) + "\n"),
            std::string::npos)
      << std::string(said.begin(), said.end());

  // With room again, the next start creates it whole.
  Played p = play(game);
  EXPECT_EQ(p.var(1), 1);
  const auto b = game.readBytes("SaveData/Save00.dat");
  EXPECT_EQ(b.size(), formatSize(b));
  EXPECT_GE(b.size(), 9390u);
}

// What the older engine left: 4096 bytes, the integers whole. A start (one that ends
// without reaching the game's end, which used to be the only thing that extended the file)
// reads the persistent variable and leaves the file whole.
TEST_F(SystemSaveOnAFullDisk, AFileLeftShortIsWholeAfterTheNextStart) {
  game.writeScenario("Setup.msd", "SetVar @950, 42\nQuit\n");
  ASSERT_EQ(play(game).var(950), 42);
  std::vector<std::uint8_t> shortFile = game.readBytes("SaveData/Save00.dat");
  ASSERT_GE(shortFile.size(), 9390u);
  shortFile.resize(4096);
  game.writeBytes("SaveData/Save00.dat", shortFile);

  game.writeScenario("Setup.msd", "hold:   GetKey 27\n        JumpIf @0, ==, 0, hold\n");
  Played p = play(game, "", 500);
  EXPECT_EQ(p.var(950), 42);
  const auto b = game.readBytes("SaveData/Save00.dat");
  EXPECT_EQ(b.size(), formatSize(b));
  ASSERT_GE(b.size(), 9390u);
  EXPECT_EQ(i32At(b, 6 + 4 * 950), 42);
}

}  // namespace
}  // namespace morvanta::test
