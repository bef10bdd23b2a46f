// A profile read once and asked many times answers every key as a read of the file per
// key does, and a file with megabytes of junk after its sections still reads right.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/profile.h"
#include "support/game_fixture.h"
#include "support/profile_junk.h"

namespace morvanta::test {
namespace {

// Every test writes its text to a.env in a fresh game folder and reads it back from there.
class ParsedProfileFile : public ::testing::Test {
 protected:
  void write(const std::string& text) { game.writeBytes("a.env", {text.begin(), text.end()}); }
  std::filesystem::path file() { return game.path("a.env"); }
  GameFolder game;
};

struct StringCase {
  const char* section;
  const char* key;
  // Counts the terminating zero as a Windows buffer does: 4 leaves three characters ("Oth"), 1
  // leaves none, and 0 applies no cut at all.
  std::size_t capacity;
  std::string expected;
};

struct IntCase {
  const char* section;
  const char* key;
  int expected;
};

// Section and key names without regard to case, the first match winning, a section header
// seen again (whose keys Windows never looks at), lines outside any section, quotes, blanks
// and the capacity cut.
constexpr const char* kTricky =
    "top=1\n"
    "junk\x01\xff\n[environment]\r\n Title = Game \r\nTITLE=Second\r\nQ=\"quoted\"\r\n"
    "[Other]\nTitle=Other\nN=-42x\nM=abc\n[Broken\nK=v\n"
    " [ ENVIRONMENT ] \nLate=7\nTitle=Third\n"
    "[Last]\nX=\"\nY=  \nZ=4294967295\nW=+12\n = nameless\nV=\"a\" b\"";

TEST_F(ParsedProfileFile, AnswersEveryKeyAsAReadPerKeyDoes) {
  write(kTricky);
  // Worked through kTricky: "Late" gives "d" because only the first [environment] is searched;
  // "top" sits before any section and is not found under ""; "K" follows the unclosed "[Broken"
  // line and still belongs to [Other]; a lone quote stays; quotes come off only when the value
  // both starts and ends with one, so V keeps its inner quote.
  const StringCase strings[] = {
      {"Environment", "title", 256, "Game"},
      {"ENVIRONMENT", "Q", 256, "quoted"},
      {"Environment", "Late", 256, "d"},
      {"Environment", "Missing", 256, "d"},
      {"Nowhere", "Title", 256, "d"},
      {"", "top", 256, "d"},
      {"Other", "Title", 4, "Oth"},
      {"Other", "K", 256, "v"},
      {"Environment", "Title", 1, ""},
      {"Environment", "Title", 0, "Game"},
      {"Last", "X", 256, "\""},
      {"Last", "Y", 256, ""},
      {"Last", "", 256, "nameless"},
      {"Last", "V", 256, "a\" b"},
  };
  // "-42x" reads the leading -42, "abc" gives 0, 4294967295 wraps to -1 in 32 bits, "+12" gives
  // 12, and a blank value takes the default 5.
  const IntCase ints[] = {
      {"Other", "N", -42}, {"Other", "M", 0}, {"Other", "Gone", 5}, {"environment", "late", 5},
      {"Last", "Z", -1},   {"Last", "W", 12}, {"Last", "Y", 5},
  };
  // Each case is asked of the one parsed copy and of a fresh per-key read of the file; both must
  // give the expected value.
  const ParsedProfile parsed = ParsedProfile::read(file());
  for (const StringCase& c : strings) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(parsed.readString(c.section, c.key, "d", c.capacity), c.expected);
    EXPECT_EQ(readProfileString(file(), c.section, c.key, "d", c.capacity), c.expected);
  }
  for (const IntCase& c : ints) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(parsed.readInt(c.section, c.key, 5), c.expected);
    EXPECT_EQ(readProfileInt(file(), c.section, c.key, 5), c.expected);
  }
}

TEST_F(ParsedProfileFile, AMissingFileHasNoKeys) {
  const ParsedProfile parsed = ParsedProfile::read(game.path("none.env"));
  EXPECT_EQ(parsed.readString("A", "B", "x"), "x");
  EXPECT_EQ(parsed.readInt("A", "B", 3), 3);
}

// Start-up asks its copy; what a later write changes is seen by the next read.
TEST_F(ParsedProfileFile, ItIsTheFileAsItWasWhenRead) {
  write("[UserSetting]\r\nMessageSpeed=1\r\n");
  const ParsedProfile before = ParsedProfile::read(file());
  // The write changes the file after `before` was parsed; `before` keeps answering 1 even once the
  // file is gone, so it never looks at the file again.
  ASSERT_TRUE(writeProfileString(file(), "UserSetting", "MessageSpeed", "3"));
  EXPECT_EQ(before.readInt("UserSetting", "MessageSpeed", 0), 1);
  EXPECT_EQ(ParsedProfile::read(file()).readInt("UserSetting", "MessageSpeed", 0), 3);
  std::filesystem::remove(file());
  EXPECT_EQ(before.readInt("UserSetting", "MessageSpeed", 0), 1);
}

TEST_F(ParsedProfileFile, AMovedProfileStillAnswers) {
  write("[A]\nK=v\n");
  std::vector<ParsedProfile> profiles;
  // Twenty push_backs into an empty vector make it reallocate and move its elements, so both the
  // vector's moved copies and an explicitly moved one must still answer, and still without regard
  // to case.
  for (int i = 0; i < 20; ++i) profiles.push_back(ParsedProfile::read(file()));
  ParsedProfile moved = std::move(profiles.front());
  EXPECT_EQ(moved.readString("A", "K", "-"), "v");
  EXPECT_EQ(profiles.back().readString("a", "k", "-"), "v");
}

TEST_F(ParsedProfileFile, MegabytesOfJunkAfterTheSectionsStillReadRight) {
  write(
      "[Environment]\r\nTitle=Game\r\nMSD=I\r\nMVG=C\r\n[UserSetting]\r\nBGMVolume=80\r\n"
      "MessageSpeed=3\r\n" +
      profileJunk(std::size_t{4} << 20, 26));
  const ParsedProfile parsed = ParsedProfile::read(file());
  EXPECT_EQ(parsed.readString("Environment", "Title", "Empty", 61), "Game");
  EXPECT_EQ(parsed.readString("Environment", "MSD", "Empty"), "I");
  EXPECT_EQ(parsed.readString("Environment", "MVG", "Empty"), "C");
  // "Volume" is in no section, so the default comes back.
  EXPECT_EQ(parsed.readString("Environment", "Volume", "Empty"), "Empty");
  EXPECT_EQ(parsed.readInt("UserSetting", "BGMVolume", 50), 80);
  EXPECT_EQ(parsed.readInt("UserSetting", "MessageSpeed", 2), 3);
  EXPECT_EQ(parsed.readInt("UserSetting", "DisplayMode", 0), 0);
  EXPECT_EQ(parsed.readInt("UserSetting", "GEffSkip", 1), 1);
  EXPECT_EQ(readProfileInt(file(), "UserSetting", "BGMVolume", 50), 80);
  // The per-key read must also get through the junk and fall back for a key that is absent.
  EXPECT_EQ(readProfileString(file(), "UserSetting", "CDDrive", "Empty"), "Empty");
}

}  // namespace
}  // namespace morvanta::test
