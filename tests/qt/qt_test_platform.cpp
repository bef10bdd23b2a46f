#include "tests/qt/qt_test_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace morvanta {
namespace {

int argc = 1;
char programName[] = "qt_platform_test";
char* argv[] = {programName, nullptr};
std::unique_ptr<QtPlatform> platform;

class PlatformEnvironment final : public testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform = std::make_unique<QtPlatform>(argc, argv);
  }
  // Before static destruction begins, while Qt's own globals are still alive.
  void TearDown() override { platform.reset(); }
};

// GoogleTest takes ownership of the environment.
[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new PlatformEnvironment);

}  // namespace

QtPlatform& testPlatform() {
  return *platform;
}

}  // namespace morvanta
