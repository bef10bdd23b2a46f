// The system save on a disk that fills up, and a file an engine left short that way: the
// file is whole or not there at all, and a short one is made whole by the next load without
// losing what it held.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/saves/system_save.h"
#include "engine/state/engine.h"
#include "platform/headless/headless_platform.h"
#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// How a child process that ran under a file-size limit ended.
struct LimitedRun {
  bool succeeded = false;  // the function returned true
  std::string errors;      // what it printed on standard error
};

class SystemSaveOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.gameDir = game.dir();
    std::filesystem::create_directories(game.path("SaveData"));
  }

  std::vector<std::uint8_t> file() { return game.readBytes("SaveData/Save00.dat"); }
  bool fileExists() { return std::filesystem::exists(game.path("SaveData/Save00.dat")); }
  static std::int32_t i32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  }
  std::vector<std::string> saveDataNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(game.path("SaveData"))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Runs `work` in a child process whose files stop growing at `bytes`, as on a disk that
  // is full: a write past the limit fails with EFBIG instead of raising SIGXFSZ. The limit
  // holds for the child alone, so the test's own files are never cut.
  LimitedRun runWithFileSizeLimit(rlim_t bytes, const std::function<bool()>& work) {
    const std::filesystem::path errors = game.path("stderr.txt");
    const pid_t child = ::fork();
    if (child == 0) {
      const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(2);
      ::signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = bytes;
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
      ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << status;
    const auto text = game.readBytes("stderr.txt");
    std::filesystem::remove(errors);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, {text.begin(), text.end()}};
  }

  GameFolder game;
  HeadlessPlatform platform;
  Engine engine{platform};
};

// The disk of the report: room for 4096 bytes of a file that needs 9401.
TEST_F(SystemSaveOnDisk, CreatingItOnAFullDiskLeavesNoFileAndSaysWhy) {
  engine.readFlags.assign(11, 0);
  const LimitedRun run = runWithFileSizeLimit(4096, [&] { return loadSystemSave(engine); });
  EXPECT_FALSE(run.succeeded);
  EXPECT_FALSE(fileExists()) << "left " << file().size() << " bytes long";
  EXPECT_EQ(saveDataNames(), std::vector<std::string>{}) << "no temporary file stays";
  EXPECT_EQ(run.errors, "morvanta: cannot write the system save " +
                            game.path("SaveData/Save00.dat").string() + ": " +
                            std::strerror(EFBIG) + "\n");

  // With room again the next start creates it whole.
  ASSERT_TRUE(loadSystemSave(engine));
  EXPECT_EQ(file().size(), 9390u + 11u);
}

TEST_F(SystemSaveOnDisk, AFailedPartialWriteIntoAMissingFileLeavesNone) {
  engine.readFlags = {1, 2, 3};
  const LimitedRun run = runWithFileSizeLimit(4096, [&] { return persistReadFlags(engine); });
  EXPECT_FALSE(run.succeeded);
  EXPECT_FALSE(fileExists()) << "left " << file().size() << " bytes long";
}

TEST_F(SystemSaveOnDisk, ARepairThatCannotBeWrittenKeepsTheShortFileAsItWas) {
  ASSERT_TRUE(createSystemSave(engine));
  std::vector<std::uint8_t> shortFile = file();
  shortFile.resize(5000);
  game.writeBytes("SaveData/Save00.dat", shortFile);
  const LimitedRun run = runWithFileSizeLimit(4096, [&] { return loadSystemSave(engine); });
  EXPECT_FALSE(run.succeeded);
  EXPECT_EQ(file(), shortFile);
  EXPECT_EQ(saveDataNames(), std::vector<std::string>{"Save00.dat"});
  EXPECT_NE(run.errors.find("morvanta: cannot write the system save "), std::string::npos)
      << run.errors;
}

// Cut inside the integers: those it holds are read back, the rest come from memory, and
// the file is whole from then on.
TEST_F(SystemSaveOnDisk, AFileCutInsideTheIntegersIsReadAndMadeWhole) {
  for (int i = 0; i < kIntVarCount; ++i) engine.vars.ints[std::size_t(i)] = i + 1;
  engine.vars.setStr(4, "four");
  ASSERT_TRUE(createSystemSave(engine));
  std::vector<std::uint8_t> shortFile = file();
  shortFile.resize(3000);  // integers 0 to 747 whole, half of 748
  game.writeBytes("SaveData/Save00.dat", shortFile);

  engine.vars.clearAll();
  engine.vars.firstPersistentInt = 700;
  engine.vars.firstPersistentStr = 0;
  engine.vars.ints[748] = -1;
  engine.vars.ints[900] = -5;
  engine.readFlags = {1, 2, 3};
  EXPECT_FALSE(loadSystemSave(engine)) << "what was cut away is gone";
  EXPECT_EQ(engine.vars.ints[699], 0) << "below the persistent range";
  EXPECT_EQ(engine.vars.ints[700], 701);
  EXPECT_EQ(engine.vars.ints[747], 748);
  EXPECT_EQ(engine.vars.ints[748], -1) << "cut: memory's value stays";
  EXPECT_EQ(engine.vars.ints[900], -5);

  const auto b = file();
  ASSERT_EQ(b.size(), 9390u + 3u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "MSVD");
  EXPECT_EQ(i32At(b, 6 + 4 * 700), 701);
  EXPECT_EQ(i32At(b, 6 + 4 * 747), 748);
  EXPECT_EQ(i32At(b, 6 + 4 * 900), -5);
  EXPECT_EQ(i32At(b, 9386), 3);
  EXPECT_EQ(b[9392], 3);
  EXPECT_TRUE(loadSystemSave(engine)) << "whole now";
}

// As the engine on the full disk left it: integers whole, the strings and flags cut away.
TEST_F(SystemSaveOnDisk, TheFileAFullDiskLeftIsReadAndMadeWhole) {
  engine.vars.ints[950] = 42;
  engine.vars.setStr(0, "persistent string");
  engine.readFlags = {0xFF, 0x0F};
  ASSERT_TRUE(createSystemSave(engine));
  std::vector<std::uint8_t> shortFile = file();
  shortFile.resize(4096);
  game.writeBytes("SaveData/Save00.dat", shortFile);

  engine.vars.clearAll();
  engine.vars.firstPersistentStr = 0;
  engine.readFlags = {0, 0};
  EXPECT_FALSE(loadSystemSave(engine));
  EXPECT_EQ(engine.vars.ints[950], 42);
  EXPECT_EQ(engine.vars.strAt(0), "persistent string") << "the first buffer's start is there";
  const auto b = file();
  ASSERT_EQ(b.size(), 9390u + 2u);
  EXPECT_EQ(i32At(b, 6 + 4 * 950), 42);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4010])), "persistent string");

  engine.vars.clearAll();
  EXPECT_TRUE(loadSystemSave(engine));
  EXPECT_EQ(engine.vars.ints[950], 42);
  EXPECT_EQ(engine.vars.strAt(0), "persistent string");
}

TEST_F(SystemSaveOnDisk, AFlagBlockCutShortKeepsTheFlagsItHolds) {
  engine.readFlags = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(createSystemSave(engine));
  std::vector<std::uint8_t> shortFile = file();
  shortFile.resize(9390 + 4);
  game.writeBytes("SaveData/Save00.dat", shortFile);

  engine.readFlags.assign(6, 0);
  EXPECT_FALSE(loadSystemSave(engine));
  EXPECT_EQ(engine.readFlags, (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0}));
  const auto b = file();
  ASSERT_EQ(b.size(), 9390u + 6u);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 9390, b.end()),
            (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0}));
}

TEST_F(SystemSaveOnDisk, EveryCutOfItsOwnHeaderIsMadeWhole) {
  ASSERT_TRUE(createSystemSave(engine));
  const auto good = file();
  for (std::size_t size : {0u, 1u, 4u, 5u, 6u, 9385u, 9386u, 9389u}) {
    SCOPED_TRACE(size);
    game.writeBytes("SaveData/Save00.dat", {good.begin(), good.begin() + std::ptrdiff_t(size)});
    EXPECT_FALSE(loadSystemSave(engine));
    EXPECT_EQ(file().size(), 9390u);
    EXPECT_TRUE(loadSystemSave(engine));
  }
}

// A file that is not a system save this engine reads (another magic, a later version) is
// no short one: it stays as it is.
TEST_F(SystemSaveOnDisk, AFileOfAnotherKindIsLeftAlone) {
  ASSERT_TRUE(createSystemSave(engine));
  const auto good = file();
  auto with = [&](std::size_t at, std::uint8_t value, std::size_t size) {
    std::vector<std::uint8_t> b(good.begin(), good.begin() + std::ptrdiff_t(size));
    b[at] = value;
    return b;
  };
  for (const auto& bytes : {with(0, 'X', 100), with(4, 202, 100), with(3, 'X', 4)}) {
    game.writeBytes("SaveData/Save00.dat", bytes);
    EXPECT_FALSE(loadSystemSave(engine));
    EXPECT_EQ(file(), bytes);
  }
}

// A stale temporary of a run killed while creating the file is taken over, and a link
// planted under its name is replaced, not written through.
TEST_F(SystemSaveOnDisk, TheTemporaryNameIsTakenOverAndNeverFollowed) {
  const std::filesystem::path outside = game.path("outside.txt");
  game.writeBytes("outside.txt", {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(outside, game.path("SaveData/Save00.dat.tmp"));
  ASSERT_TRUE(loadSystemSave(engine));
  EXPECT_EQ(file().size(), 9390u);
  EXPECT_EQ(game.readBytes("outside.txt"), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_EQ(saveDataNames(), std::vector<std::string>{"Save00.dat"});
}

}  // namespace
}  // namespace morvanta::test
