// Initialisation files with Windows semantics, on real files.

#include "common/profile.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// Each test works on a.env in a fresh game folder; content() gives its bytes as text.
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

// The blanks around " Title = Game " are trimmed, the later TITLE line loses to the first, and the
// junk line before any section is skipped.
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
  // The replaced key takes the writer's spelling ("x=10"), a new key goes after the section's last
  // key but before its blank line, and a new section is appended at the end, all with the file's
  // CR LF endings.
  EXPECT_EQ(content(),
            "; comment\r\n[A]\r\nx=10\r\nY=2\r\nNew=n\r\n\r\n[B]\r\nZ=3\r\n[C]\r\nK=v\r\n");
}

TEST_F(Profile, WritingCreatesAMissingFile) {
  ASSERT_TRUE(writeProfileString(file(), "UserSetting", "X", "-3"));
  // A file that did not exist is created with LF endings alone.
  EXPECT_EQ(content(), "[UserSetting]\nX=-3\n");
  EXPECT_EQ(readProfileInt(file(), "UserSetting", "X", 0), -3);
}

TEST_F(Profile, LastLineWithoutEndingStaysIntact) {
  write("[A]\nX=1");
  ASSERT_TRUE(writeProfileString(file(), "A", "Y", "2"));
  // The unended last line gets its ending before the new key is added after it.
  EXPECT_EQ(content(), "[A]\nX=1\nY=2\n");
}

// Root may write into any folder. For as long as this lives the calling thread does
// without that privilege, so a folder's mode counts for it as for anyone else.
class WithoutDacOverride {
 public:
  WithoutDacOverride() {
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    // capget fills version-3 sets, two words each, into saved_; if it fails nothing is changed and
    // active_ stays false.
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    // Only the first word of the effective set is cleared, since both capability numbers are below
    // 32; the permitted set is kept so the destructor can raise them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutDacOverride() {
    // capset with a zero pid in the header acts on the calling thread, so the restore belongs on
    // the thread that built this object.
    if (active_) ::syscall(SYS_capset, &header_, saved_);
  }
  WithoutDacOverride(const WithoutDacOverride&) = delete;
  WithoutDacOverride& operator=(const WithoutDacOverride&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

// Files written from now on stop growing at `bytes`: the write that would pass the limit
// fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // SIGXFSZ is ignored first so that a write passing the limit returns EFBIG instead of ending
    // the process.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
    // limit back.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = SIG_DFL;
};

// Names come in directory order, unsorted; the tests compare them only with a single name.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

constexpr const char* kOldProfile = "[A]\r\nX=1\r\n";

TEST_F(Profile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  game.writeBytes("cfg/a.env", {kOldProfile, kOldProfile + std::strlen(kOldProfile)});
  const std::filesystem::path folder = game.path("cfg");
  // A read-only folder; with the override dropped this holds for root too, so no new file can be
  // made in it.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  bool written = true;
  {
    WithoutDacOverride plainUser;
    // Only the write runs without the override; the mode is put back once the scope ends.
    written = writeProfileString(folder / "a.env", "A", "X", "2");
  }
  ::chmod(folder.c_str(), 0755);
  EXPECT_FALSE(written);
  const std::vector<std::uint8_t> bytes = game.readBytes("cfg/a.env");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kOldProfile);
  // Nothing besides the old file appeared in the folder.
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"a.env"});
}

TEST_F(Profile, AWriteThatFailsPartWayKeepsTheOldFileWholeAndLeavesNoTemporary) {
  game.writeBytes("cfg/a.env", {kOldProfile, kOldProfile + std::strlen(kOldProfile)});
  const std::filesystem::path folder = game.path("cfg");
  bool written = true;
  {
    // The new text runs to 49 bytes; only the first 16 reach the disk.
    FileSizeLimit limit(16);
    // "[A]\r\n" is 5 bytes, "X=" 2, the value 40 and the line ending 2, making the 49.
    written = writeProfileString(folder / "a.env", "A", "X", std::string(40, 'v'));
  }
  EXPECT_FALSE(written);
  const std::vector<std::uint8_t> bytes = game.readBytes("cfg/a.env");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kOldProfile);
  // The temporary the failed write went through is gone again, and the old file is untouched.
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"a.env"});
}

}  // namespace
}  // namespace morvanta::test
