// The temporary file a profile write goes through: one name per file, so that writers
// killed part-way (the engine while the player changes a setting) never fill the game's
// folder with leftovers, and the file itself stays whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/profile.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

class ProfileTemporary : public ::testing::Test {
 protected:
  void write(const std::string& relative, const std::string& text) {
    game.writeBytes(relative, {text.begin(), text.end()});
  }
  std::string content(const std::string& relative) {
    auto b = game.readBytes(relative);
    return {b.begin(), b.end()};
  }
  std::vector<std::string> names() {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(game.path("cfg"))) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }
  std::filesystem::path file() { return game.path("cfg/a.env"); }

  GameFolder game;
};

TEST_F(ProfileTemporary, OneLeftByAKilledWriteIsTakenOverNotJoinedByAnother) {
  write("cfg/a.env", "[A]\r\nX=1\r\n");
  write("cfg/a.env.tmp", "[A]\r\nX=");
  ASSERT_TRUE(writeProfileString(file(), "A", "X", "2"));
  EXPECT_EQ(content("cfg/a.env"), "[A]\r\nX=2\r\n");
  EXPECT_EQ(names(), std::vector<std::string>{"a.env"});
}

// A game folder may come from elsewhere: a link under the temporary name must not make a
// write land outside it.
TEST_F(ProfileTemporary, ALinkUnderItsNameIsReplacedNotWrittenThrough) {
  write("cfg/a.env", "[A]\r\nX=1\r\n");
  write("outside.txt", "keep");
  std::filesystem::create_symlink(game.path("outside.txt"), game.path("cfg/a.env.tmp"));
  ASSERT_TRUE(writeProfileString(file(), "A", "X", "2"));
  EXPECT_EQ(content("outside.txt"), "keep");
  EXPECT_EQ(content("cfg/a.env"), "[A]\r\nX=2\r\n");
  EXPECT_EQ(names(), std::vector<std::string>{"a.env"});
}

// The report's case: the engine killed again and again while it writes a setting.
TEST_F(ProfileTemporary, WritersKilledPartWayLeaveTheFileWholeAndAtMostOneTemporary) {
  // Long enough that a write takes a while, so that most kills land inside one.
  std::string padding;
  for (int i = 0; i < 4000; ++i) padding += "; a comment line to make the file longer\r\n";
  auto withSpeed = [&](int speed) {
    return "[Environment]\r\nMSD=I\r\n" + padding +
           "[UserSetting]\r\nMessageSpeed=" + std::to_string(speed) + "\r\n";
  };
  write("cfg/a.env", withSpeed(0));
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 1;; ++i) {
        writeProfileString(file(), "UserSetting", "MessageSpeed", std::to_string(i % 4));
      }
    }
    ::usleep(useconds_t(1000 + 700 * (round % 9)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
  }
  const std::vector<std::string> left = names();
  EXPECT_TRUE(left == std::vector<std::string>{"a.env"} ||
              left == (std::vector<std::string>{"a.env", "a.env.tmp"}))
      << left.size() << " files: " << ::testing::PrintToString(left);
  const std::string text = content("cfg/a.env");
  bool whole = false;
  for (int speed = 0; speed < 4; ++speed) whole = whole || text == withSpeed(speed);
  EXPECT_TRUE(whole) << text.size() << " bytes";
  // And the next write takes the temporary over.
  ASSERT_TRUE(writeProfileString(file(), "UserSetting", "MessageSpeed", "2"));
  EXPECT_EQ(names(), std::vector<std::string>{"a.env"});
  EXPECT_EQ(content("cfg/a.env"), withSpeed(2));
}

}  // namespace
}  // namespace morvanta::test
