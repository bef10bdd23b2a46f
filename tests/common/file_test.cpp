// Opening files the engine's way: plain files only, and never a wait on the way.

#include "common/file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace morvanta::test {
namespace {

// What `attempt` came to in a child process that an alarm ends: an open that waits for
// ever then fails the test instead of holding it.
template <typename Attempt>
std::string inChild(Attempt attempt) {
  // The child runs the attempt under a two-second alarm, so an open that blocks (as opening a FIFO
  // for reading with no writer does) ends by SIGALRM instead of holding the test; _exit leaves the
  // child without running the parent's exit handlers.
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(2);
    ::_exit(attempt() ? 0 : 1);
  }
  int status = 0;
  // A failed fork or wait gives "not tried", which no expectation accepts, so it fails the test
  // instead of passing it.
  if (child < 0 || ::waitpid(child, &status, 0) != child) return "not tried";
  // The alarm's signal is checked before the general not-exited case, so a hang is told apart from
  // a crash.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "hung";
  if (!WIFEXITED(status)) return "crashed";
  return WEXITSTATUS(status) == 0 ? "succeeded" : "refused";
}

// Each test gets a fresh game folder holding a FIFO, a directory and a symlink to the FIFO, the
// kinds of entry File::open has to turn away.
class FileOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo(game.path("fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(game.path("folder"));
    std::filesystem::create_symlink(game.path("fifo"), game.path("link"));
  }
  GameFolder game;
};

TEST_F(FileOpen, AnythingButAPlainFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* what;
    std::filesystem::path path;
  };
  const Case cases[] = {
      {"a FIFO", game.path("fifo")},
      {"a link to a FIFO", game.path("link")},
      {"a folder", game.path("folder")},
      {"a device", "/dev/null"},
  };
  // Every path is tried in all three modes and through readWholeFile, each in its own child, so a
  // blocking open shows as "hung" rather than "refused".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (File::Mode mode :
         {File::Mode::ReadExisting, File::Mode::WriteTruncate, File::Mode::ReadWriteCreate}) {
      SCOPED_TRACE(int(mode));
      EXPECT_EQ(inChild([&] { return File::open(c.path, mode).has_value(); }), "refused");
    }
    EXPECT_EQ(inChild([&] { return readWholeFile(c.path).has_value(); }), "refused");
  }
  // errno is read in the child straight after the failed open, before any other call can overwrite
  // it.
  EXPECT_EQ(inChild([&] {
              return !File::open(game.path("fifo"), File::Mode::ReadExisting) && errno == EINVAL;
            }),
            "succeeded")
      << "errno says why";
  // Neither WriteTruncate nor ReadWriteCreate may have replaced or removed the FIFO.
  EXPECT_TRUE(std::filesystem::is_fifo(game.path("fifo"))) << "left as it was";
}

// Four bytes written with WriteTruncate, one more at offset 4 with ReadWriteCreate, which must not
// truncate, so reading gives five bytes.
TEST_F(FileOpen, PlainFilesStillOpenInEveryModeAndKeepTheirContents) {
  {
    auto file = File::open(game.path("plain"), File::Mode::WriteTruncate);
    ASSERT_TRUE(file);
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    EXPECT_TRUE(file->writeAll(bytes));
  }
  {
    auto file = File::open(game.path("plain"), File::Mode::ReadWriteCreate);
    ASSERT_TRUE(file);
    const std::vector<std::uint8_t> five{5};
    // writeAt answers with the count written, here the single byte.
    EXPECT_EQ(file->writeAt(4, five), 1);
  }
  auto file = File::open(game.path("plain"), File::Mode::ReadExisting);
  ASSERT_TRUE(file);
  std::vector<std::uint8_t> back(5);
  EXPECT_TRUE(file->readAll(back));
  EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(readWholeFile(game.path("plain")), back);
  // ReadExisting on a name with nothing behind it gives no file.
  EXPECT_FALSE(File::open(game.path("missing"), File::Mode::ReadExisting));
}

}  // namespace
}  // namespace morvanta::test
