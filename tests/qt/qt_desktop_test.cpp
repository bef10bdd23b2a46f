#include "platform/qt/qt_desktop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/qt/qt_test_platform.h"

namespace morvanta {
namespace {

// A folder that stands for PATH while a test runs, holding an xdg-open of the test's own.
class FakeLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creates the shared test platform before PATH is replaced.
    testPlatform();
    folder_ = std::filesystem::temp_directory_path() /
              ("morvanta-launcher-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const char* path = std::getenv("PATH");
    // An unset PATH is saved as an empty string, so TearDown restores it as set but empty.
    savedPath_ = path ? path : "";
    ::setenv("PATH", folder_.c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    std::filesystem::remove_all(folder_);
  }

  // An xdg-open that notes the address it was given and then runs `rest` (sh).
  void writeLauncher(const std::string& rest) {
    const std::filesystem::path launcher = folder_ / "xdg-open";
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << given().string() << "'\n"
                            << rest << "\n";
    // owner_all makes the script executable; without the execute bit it could not be started as
    // xdg-open.
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
  }
  std::filesystem::path given() const { return folder_ / "given.txt"; }
  std::string givenAddress() const {
    std::ifstream in(given());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path folder_;
  std::string savedPath_;
};

TEST_F(FakeLauncher, ALauncherThatFindsNoBrowserIsAFailure) {
  struct Case {
    const char* what;
    const char* rest;
    bool opened;
  };
  // The sleeping launcher has not exited when openAddress returns, and that still counts as
  // opened.
  const Case cases[] = {
      {"xdg-open found no method (its status 3)", "exit 3", false},
      {"xdg-open failed to open (its status 4)", "exit 4", false},
      {"the browser took it", "exit 0", true},
      {"xdg-open still waits for the browser", "/bin/sleep 4", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeLauncher(c.rest);
    QtDesktop desktop;
    EXPECT_EQ(desktop.openAddress("https://example.org/a b"), c.opened);
    EXPECT_EQ(givenAddress(), "https://example.org/a%20b");
  }
}

}  // namespace
}  // namespace morvanta
