// Initialisation files with Windows semantics, on real files.

#include "common/profile.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

class Profile : public ::testing::Test {
 protected:
  void write(const std::string& text) { game.writeBytes("a.env", {text.begin(), text.end()}); }
  std::string content() {
    auto b = game.readBytes("a.env");
    return {b.begin(), b.end()};
  }
  std::filesystem::path file() { return game.path("a.env"); }
  GameFolder game;
};

TEST_F(Profile, ReadsLikeWindows) {
  write(
      "junk\x01\xff\n[environment]\r\n Title = Game \r\nTITLE=Second\r\nQ=\"quoted\"\r\n"
      "[Other]\nTitle=Other\nN=-42x\nM=abc\n");
  EXPECT_EQ(readProfileString(file(), "Environment", "title", "d"), "Game");
  EXPECT_EQ(readProfileString(file(), "Environment", "Q", "d"), "quoted");
  EXPECT_EQ(readProfileString(file(), "Environment", "Missing", "d"), "d");
  EXPECT_EQ(readProfileString(file(), "Nowhere", "Title", "d"), "d");
  EXPECT_EQ(readProfileString(file(), "Other", "Title", "d", 4), "Oth");
  EXPECT_EQ(readProfileInt(file(), "Other", "N", 5), -42);
  EXPECT_EQ(readProfileInt(file(), "Other", "M", 5), 0);
  EXPECT_EQ(readProfileInt(file(), "Other", "Gone", 5), 5);
  EXPECT_EQ(readProfileString(game.path("none.env"), "A", "B", "x"), "x");
}

TEST_F(Profile, WritingKeepsEverythingElse) {
  write("; comment\r\n[A]\r\nX=1\r\nY=2\r\n\r\n[B]\r\nZ=3\r\n");
  ASSERT_TRUE(writeProfileString(file(), "a", "x", "10"));
  ASSERT_TRUE(writeProfileString(file(), "A", "New", "n"));
  ASSERT_TRUE(writeProfileString(file(), "C", "K", "v"));
  EXPECT_EQ(content(),
            "; comment\r\n[A]\r\nx=10\r\nY=2\r\nNew=n\r\n\r\n[B]\r\nZ=3\r\n[C]\r\nK=v\r\n");
}

TEST_F(Profile, WritingCreatesAMissingFile) {
  ASSERT_TRUE(writeProfileString(file(), "UserSetting", "X", "-3"));
  EXPECT_EQ(content(), "[UserSetting]\nX=-3\n");
  EXPECT_EQ(readProfileInt(file(), "UserSetting", "X", 0), -3);
}

TEST_F(Profile, LastLineWithoutEndingStaysIntact) {
  write("[A]\nX=1");
  ASSERT_TRUE(writeProfileString(file(), "A", "Y", "2"));
  EXPECT_EQ(content(), "[A]\nX=1\nY=2\n");
}

}  // namespace
}  // namespace morvanta::test
