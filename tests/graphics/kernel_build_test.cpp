// The builds of the blit kernels: the suite runs once on each build the binary contains,
// named by MORVANTA_BLIT_KERNELS (see CMakeLists.txt), so each must really be the one used.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "media/graphics/blit_kernel_sets.h"

namespace morvanta {
namespace {

TEST(KernelBuilds, ThePortableBuildComesFirstAndRunsEverywhere) {
  const auto sets = kernels::kernelSets();
  ASSERT_FALSE(sets.empty());
  EXPECT_STREQ(sets.front().name, "portable");
  EXPECT_TRUE(sets.front().supported);
}

TEST(KernelBuilds, TheBuildAskedForIsTheOneInUse) {
  const char* wanted = std::getenv("MORVANTA_BLIT_KERNELS");
  if (wanted == nullptr) GTEST_SKIP() << "no build asked for: the widest supported one is used";
  const kernels::KernelSet* asked = nullptr;
  for (const kernels::KernelSet& set : kernels::kernelSets()) {
    if (std::strcmp(set.name, wanted) == 0) asked = &set;
  }
  ASSERT_NE(asked, nullptr) << wanted << " is not in this binary";
  if (!asked->supported) GTEST_SKIP() << "this processor cannot run " << wanted;
  EXPECT_EQ(&kernels::activeKernels(), asked);
}

}  // namespace
}  // namespace morvanta
