// The system save file byte for byte, on real files in a temporary game folder.

#include "engine/saves/system_save.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// Each test gets a fresh game folder with an empty SaveData folder, and the engine is pointed at
// it before any save call, because the save functions work on SaveData/Save00.dat under
// engine.gameDir.
class SystemSave : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.gameDir = game.dir();
    std::filesystem::create_directories(game.path("SaveData"));
  }
  std::vector<std::uint8_t> file() { return game.readBytes("SaveData/Save00.dat"); }
  // memcpy avoids an unaligned read; the value comes out in host byte order, and at + 4 must stay
  // within b.
  static std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  }

  GameFolder game;
  HeadlessPlatform platform;
  Engine engine{platform};
};

TEST_F(SystemSave, CreatedFileHasTheExactLayout) {
  engine.vars.ints[3] = -2;
  engine.vars.setStr(20, "last");
  engine.readFlags = {0xA5, 0x01};
  ASSERT_TRUE(createSystemSave(engine));
  const auto b = file();
  // The checks below walk this layout: a 6-byte header, 1001 four-byte integers ending at 4010, 21
  // strings of 256 bytes ending at 9386, a four-byte flag count, then the flag bytes, here 2.
  ASSERT_EQ(b.size(), 9390u + 2u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MSVD");
  // The version is a little-endian 16-bit value after the four magic bytes.
  EXPECT_EQ(b[4] | b[5] << 8, 201);
  // Integer i sits at 6 + 4 * i, so variable 3 is at 18.
  EXPECT_EQ(i32At(b, 6 + 4 * 3), -2);
  // String 20 starts at 4010 + 5120 = 9130 and is read up to its zero byte.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4010 + 256 * 20])), "last");
  EXPECT_EQ(i32At(b, 9386), 2);
  EXPECT_EQ(b[9390], 0xA5);
  EXPECT_EQ(b[9391], 0x01);
}

TEST_F(SystemSave, PersistingOneVariableWritesOnlyItsPlace) {
  engine.vars.ints[1000] = 0x01020304;
  engine.vars.ints[900] = 77;
  ASSERT_TRUE(persistIntVar(engine, 900));
  // Variable 900 lies below the persistent range, so only the header is created.
  EXPECT_EQ(file().size(), 6u) << "below the persistent range only the header is written";
  ASSERT_TRUE(persistIntVar(engine, 1000));
  const auto b = file();
  // Writing variable 1000 extends the file exactly to the end of the integers: 6 + 4 * 1001 = 4010
  // bytes.
  ASSERT_EQ(b.size(), 4010u);
  EXPECT_EQ(i32At(b, 4006), 0x01020304);
  EXPECT_EQ(i32At(b, 6 + 4 * 900), 0) << "unwritten places are zero";
}

TEST_F(SystemSave, StringVariablesPersistOnlyFromTheirRange) {
  engine.vars.setStr(3, "three");
  engine.vars.firstPersistentStr = 5;
  ASSERT_TRUE(persistStrVar(engine, 3));
  EXPECT_EQ(file().size(), 6u) << "below the range only the header is written";
  engine.vars.firstPersistentStr = 2;
  ASSERT_TRUE(persistStrVar(engine, 3));
  // With the range starting at 2, persisting string 3 extends the file through string slots 0 to
  // 3.
  EXPECT_EQ(file().size(), 4010u + 256u * 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file()[4010 + 256 * 3])), "three");
}

TEST_F(SystemSave, LoadReadsOnlyThePersistentRange) {
  for (int i = 0; i < kIntVarCount; ++i) engine.vars.ints[std::size_t(i)] = i;
  engine.vars.setStr(1, "one");
  engine.vars.setStr(5, "five");
  engine.readFlags = {1, 2, 3};
  ASSERT_TRUE(createSystemSave(engine));

  engine.vars.clearAll();
  engine.vars.firstPersistentStr = 5;
  // Five flag bytes in memory against three in the file: the first three are replaced and the last
  // two keep 0 and 9.
  engine.readFlags = {0, 0, 0, 0, 9};
  ASSERT_TRUE(loadSystemSave(engine));
  // Under the default range 900 stays cleared while 901 and 1000 are loaded.
  EXPECT_EQ(engine.vars.ints[900], 0);
  EXPECT_EQ(engine.vars.ints[901], 901);
  EXPECT_EQ(engine.vars.ints[1000], 1000);
  EXPECT_EQ(engine.vars.strAt(1), "");
  EXPECT_EQ(engine.vars.strAt(5), "five");
  EXPECT_EQ(engine.readFlags, (std::vector<std::uint8_t>{1, 2, 3, 0, 9}))
      << "a shorter flag block fills only the first bytes";
}

TEST_F(SystemSave, RangesBeyondTheStoreReadNothingFromIt) {
  engine.vars.ints[1000] = 5;
  engine.vars.setStr(20, "s");
  ASSERT_TRUE(createSystemSave(engine));
  engine.vars.clearAll();
  // 1001 and 5000 start past the last integer index and -1 is negative, and none of them loads
  // variable 1000; string start 99 is past the 21 slots, while the -1 round uses 20, which loads
  // that string.
  for (int first : {1001, 5000, -1}) {
    engine.vars.firstPersistentInt = first;
    engine.vars.firstPersistentStr = first == -1 ? 20 : 99;
    ASSERT_TRUE(loadSystemSave(engine)) << first;
    EXPECT_EQ(engine.vars.ints[1000], 0);
  }
  EXPECT_EQ(engine.vars.strAt(20), "s");
}

TEST_F(SystemSave, MissingFileIsCreatedFromMemory) {
  engine.vars.ints[950] = 4;
  ASSERT_TRUE(loadSystemSave(engine));
  // Without a file, load writes one from memory: 9390 bytes because no flags are held.
  EXPECT_EQ(file().size(), 9390u);
  EXPECT_EQ(i32At(file(), 6 + 4 * 950), 4);
}

TEST_F(SystemSave, DamagedFilesFailToLoad) {
  ASSERT_TRUE(createSystemSave(engine));
  const auto good = file();
  struct Damage {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto with = [&](std::size_t at, std::uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  // Each case spoils one part of a file that loads: the magic, the version, or a cut before the
  // integers, strings or flag count end.
  const Damage cases[] = {
      {"wrong magic", with(0, 'X')},
      {"version 202", with(4, 202)},
      {"cut inside the integers", {good.begin(), good.begin() + 100}},
      {"cut inside the strings", {good.begin(), good.begin() + 5000}},
      {"no flag size", {good.begin(), good.begin() + 9386}},
      {"header only", {good.begin(), good.begin() + 6}},
  };
  engine.readFlags = {0};
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    game.writeBytes("SaveData/Save00.dat", d.bytes);
    EXPECT_FALSE(loadSystemSave(engine));
  }
  // Setting byte 4 back to 201 gives the unchanged good file, which must still load.
  game.writeBytes("SaveData/Save00.dat", with(4, 201));
  EXPECT_TRUE(loadSystemSave(engine)) << "version 201 is accepted";
}

TEST_F(SystemSave, FlagsWriteTheirSizeAndBytes) {
  engine.readFlags = {7, 8};
  ASSERT_TRUE(persistReadFlags(engine));
  const auto b = file();
  // Persisting the flags writes the whole file: 9390 bytes plus the 2 flag bytes.
  ASSERT_EQ(b.size(), 9392u);
  EXPECT_EQ(i32At(b, 9386), 2);
  EXPECT_EQ(b[9391], 8);
}

TEST_F(SystemSave, UnwritableFolderFailsQuietly) {
  // With the SaveData folder gone, neither call can create the file, and each reports false.
  std::filesystem::remove_all(game.path("SaveData"));
  EXPECT_FALSE(persistAllIntVars(engine));
  EXPECT_FALSE(loadSystemSave(engine));
}

}  // namespace
}  // namespace morvanta::test
