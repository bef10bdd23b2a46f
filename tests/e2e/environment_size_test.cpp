// Start-up with an environment file that another program has appended megabytes of junk
// to: the game starts with the title and the settings the file holds. (How long that takes
// is measured in bench/environment_bench.cpp.)

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/cp932.h"
#include "support/game_fixture.h"
#include "support/profile_junk.h"

namespace morvanta::test {
namespace {

TEST(LargeEnvironment, MegabytesOfJunkAfterTheSettingsStillStartTheGameWithThem) {
  GameFolder game;
  game.writeScenario("Setup.msd", "SetVar @1, 1\nQuit\n");
  game.writeEnvironment(std::string(kInstalledEnvironment) +
                        "[UserSetting]\r\nMessageSpeed=3\r\nBGMVolume=80\r\nGEffSkip=2\r\n"
                        "BGM=0\r\n");
  std::ofstream(game.path("morvanta.env"), std::ios::binary | std::ios::app)
      << profileJunk(std::size_t{4} << 20, 4);

  Played p = play(game);
  EXPECT_EQ(p.var(1), 1) << "the title scenario ran";
  EXPECT_EQ(cp932ToUtf8Lossy(p.engine().caption), "テスト");
  EXPECT_EQ(p.engine().location.discLabel, "TESTDISC");
  const UserSettings& s = p.engine().settings;
  EXPECT_EQ(s.messageSpeed, 3);
  EXPECT_EQ(s.bgmVolume, 80);
  EXPECT_EQ(s.effectSkip, 2);
  EXPECT_EQ(s.musicOn, 0);
  EXPECT_EQ(s.voiceOn, 1) << "missing keys read their defaults";
  EXPECT_EQ(s.voiceVolume, 50);
  EXPECT_EQ(s.msgSkip, 1);
}

}  // namespace
}  // namespace morvanta::test
