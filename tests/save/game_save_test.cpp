// Game saves on real files in a temporary game folder: what a save records, what a load
// puts back, and that neither a failed save nor a damaged save loses anything.

#include "engine/saves/game_save.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/cp932.h"
#include "engine/saves/system_save.h"
#include "engine/state/engine.h"
#include "formats/game_save_format.h"
#include "platform/headless/headless_platform.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

class GameSave : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.gameDir = game.dir();
    std::filesystem::create_directories(game.path("SaveData"));
    game.writeScenario("Game.msd", "SetVar @1, 1\nSetVar @2, 2\n");  // 24 bytes of code
    engine.scenario.currentName = "Game.msd";
    engine.scenario.position = 12;
    engine.stage.backgroundName = "w";
    engine.stage.centreName = "girl";
    engine.musicName = "theme.mid";
    engine.vars.setInt(5, 123);
    engine.vars.setStr(3, "abc");
    engine.readFlags = {0x01};
  }
  std::vector<std::uint8_t> slot(int n) {
    return game.readBytes("SaveData/Save0" + std::to_string(n) + ".dat");
  }
  // Another game in memory, to see a load replace it.
  void playSomethingElse() {
    engine.scenario.currentName = "Other.msd";
    engine.scenario.position = 99;
    engine.stage.backgroundName = "b";
    engine.stage.centreName.clear();
    engine.musicName.clear();
    engine.vars.clearAll();
    engine.text.choiceTexts = {"x"};
  }

  GameFolder game;
  HeadlessPlatform platform;
  Engine engine{platform};
};

TEST_F(GameSave, SaveRecordsTheGameAndLoadPutsItBack) {
  ASSERT_TRUE(saveGame(engine, 2, "comment"));
  const auto save = decodeGameSave(slot(2)).value();
  EXPECT_EQ(save.heading.comment, "comment");
  EXPECT_GE(save.heading.time.year, 2024);
  EXPECT_EQ(save.scenarioName, "Game.msd");
  EXPECT_EQ(save.position, 12);

  playSomethingElse();
  ASSERT_TRUE(loadGame(engine, 2));
  EXPECT_EQ(engine.scenario.currentName, "Game.msd");
  EXPECT_EQ(engine.scenario.position, 12u);
  EXPECT_EQ(engine.stage.backgroundName, "w");
  EXPECT_EQ(engine.stage.centreName, "girl");
  EXPECT_EQ(engine.musicName, "theme.mid");
  EXPECT_EQ(engine.vars.intAt(5), 123);
  EXPECT_EQ(engine.vars.strAt(3), "abc");
  EXPECT_TRUE(engine.text.choiceTexts.empty());
}

TEST_F(GameSave, PersistentVariablesComeFromTheSystemSaveNotTheSlot) {
  engine.vars.setInt(950, 1);
  ASSERT_TRUE(saveGame(engine, 1, ""));
  engine.vars.setInt(950, 2);  // a persistent change after the save, as the game writes it
  ASSERT_TRUE(createSystemSave(engine));
  ASSERT_TRUE(loadGame(engine, 1));
  EXPECT_EQ(engine.vars.intAt(950), 2);
}

TEST_F(GameSave, SlotOneHundredHasAThreeDigitName) {
  EXPECT_EQ(gameSavePath(engine, 100).filename(), "Save100.dat");
  EXPECT_EQ(gameSavePath(engine, 7).filename(), "Save07.dat");
}

TEST_F(GameSave, DescriptionOfEmptyAndUsedSlots) {
  EXPECT_EQ(describeSlot(engine, 4).text, "(no data)");
  EXPECT_FALSE(describeSlot(engine, 4).hasData);
  GameSaveRecord save;
  save.heading = {"abc", {2003, 7, 9, 5, 4, 3}};
  save.scenarioName = "Game.msd";
  game.writeBytes("SaveData/Save04.dat", encodeGameSave(save).value());
  EXPECT_EQ(cp932ToUtf8(describeSlot(engine, 4).text).value(), "2003/07/09 05:04:03　abc");
  EXPECT_TRUE(describeSlot(engine, 4).hasData);
}

// Each damaged save: the load fails and the running game is exactly as it was.
TEST_F(GameSave, DamagedOrUnfittingSaveChangesNothing) {
  ASSERT_TRUE(saveGame(engine, 1, "good"));
  const auto good = slot(1);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    bool described;
  };
  const Case cases[] = {
      {"short", [](auto& b) { b.resize(b.size() - 10); }, true},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }, false},
      {"version 202", [](auto& b) { b[4] = 202; }, false},
      {"name length past the end", [](auto& b) { b.resize(200), b[76] = 250; }, true},
      {"missing scenario", [](auto& b) { b[77] = 'X'; }, true},
      {"position past the code", [](auto& b) { b[86] = 25; }, true},
      {"negative position", [](auto& b) { b[89] = 0x80; }, true},
      {"a scenario name of 255 bytes",
       [](auto& b) {
         b.erase(b.begin() + 76, b.begin() + 77 + 8);
         b.insert(b.begin() + 76, 256, 'a');
         b[76] = 255;
       },
       true},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    c.damage(bytes);
    game.writeBytes("SaveData/Save01.dat", bytes);
    playSomethingElse();
    const Variables before = engine.vars;
    EXPECT_FALSE(loadGame(engine, 1)) << c.what;
    EXPECT_EQ(engine.scenario.currentName, "Other.msd") << c.what;
    EXPECT_EQ(engine.scenario.position, 99u) << c.what;
    EXPECT_EQ(engine.stage.backgroundName, "b") << c.what;
    EXPECT_EQ(engine.vars.ints, before.ints) << c.what;
    EXPECT_EQ(engine.text.choiceTexts.size(), 1u) << c.what;
    EXPECT_EQ(describeSlot(engine, 1).hasData, c.described) << c.what;
  }
}

TEST_F(GameSave, SaveAtTheEndOfTheCodeLoads) {
  engine.scenario.position = 24;
  ASSERT_TRUE(saveGame(engine, 1, ""));
  EXPECT_TRUE(loadGame(engine, 1));
}

// A save that cannot be written whole (here: its temporary file cannot be made) keeps
// the slot's earlier save and leaves nothing behind.
TEST_F(GameSave, FailedSaveKeepsTheEarlierSave) {
  ASSERT_TRUE(saveGame(engine, 3, "old"));
  const auto old = slot(3);
  std::filesystem::create_directories(game.path("SaveData/Save03.dat.tmp"));
  EXPECT_FALSE(saveGame(engine, 3, "new"));
  EXPECT_EQ(slot(3), old);
  EXPECT_EQ(decodeSaveHeading(slot(3))->comment, "old");
  std::filesystem::remove(game.path("SaveData/Save03.dat.tmp"));
  ASSERT_TRUE(saveGame(engine, 3, "new"));
  EXPECT_EQ(decodeSaveHeading(slot(3))->comment, "new");
  EXPECT_FALSE(std::filesystem::exists(game.path("SaveData/Save03.dat.tmp")));
}

// A link planted under the temporary name is replaced, never written through: the save
// lands in its slot and the file the link leads to keeps its bytes.
TEST_F(GameSave, ALinkAtTheTemporaryNameIsNotFollowed) {
  game.writeBytes("outside.txt", std::vector<std::uint8_t>{'k', 'e', 'e', 'p'});
  std::filesystem::create_directories(game.path("SaveData"));
  std::filesystem::create_symlink(game.path("outside.txt"), game.path("SaveData/Save04.dat.tmp"));
  ASSERT_TRUE(saveGame(engine, 4, "new"));
  EXPECT_EQ(game.readBytes("outside.txt"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(decodeSaveHeading(slot(4))->comment, "new");
  EXPECT_FALSE(std::filesystem::exists(
      std::filesystem::symlink_status(game.path("SaveData/Save04.dat.tmp"))));
}

}  // namespace
}  // namespace morvanta::test
