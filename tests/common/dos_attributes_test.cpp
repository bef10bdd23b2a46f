// DOS attributes through user.DOSATTRIB and the owner's write permission, and the copy that
// replaces a file whole or not at all.

#include "common/dos_attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

bool storeRaw(const std::filesystem::path& file, std::string_view value) {
  return ::setxattr(file.c_str(), "user.DOSATTRIB", value.data(), value.size(), 0) == 0;
}

class DosAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.write("f.dat", "x");
    tree.write("probe", "");
    if (!storeRaw(tree.path("probe"), "0x20") && errno == ENOTSUP) {
      GTEST_SKIP() << "no user extended attributes here";
    }
  }
  TempTree tree;
};

TEST_F(DosAttributes, ArchiveCountsAsSetUnlessTheRecordSaysOtherwise) {
  struct Case {
    std::optional<std::string> stored;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {std::nullopt, kAttributeArchive},
      {"0x20", kAttributeArchive},
      {"0x0", 0},
      {"0x22", kAttributeArchive | kAttributeHidden},
      {std::string("0x4\0\x03\x00\x01", 7), kAttributeSystem},
      {"garbage", kAttributeArchive},
      {"0x", kAttributeArchive},
      {"0xzz", kAttributeArchive},
  };
  for (const Case& c : cases) {
    tree.write("c.dat", "x");
    ::removexattr(tree.path("c.dat").c_str(), "user.DOSATTRIB");
    if (c.stored) {
      ASSERT_TRUE(storeRaw(tree.path("c.dat"), *c.stored));
    }
    EXPECT_EQ(dosAttributes(tree.path("c.dat")), c.expected) << c.stored.value_or("(none)");
  }
  EXPECT_EQ(dosAttributes(tree.path("missing")), std::nullopt);
  EXPECT_EQ(dosAttributes(tree.dir()), kAttributeDirectory);
}

TEST_F(DosAttributes, ReadOnlyIsTheOwnersMissingWritePermission) {
  ASSERT_TRUE(setDosAttributes(tree.path("f.dat"), kAttributeReadOnly | kAttributeArchive));
  EXPECT_EQ(dosAttributes(tree.path("f.dat")), kAttributeReadOnly | kAttributeArchive);
  ASSERT_TRUE(setDosAttributes(tree.path("f.dat"), kAttributeHidden));
  EXPECT_EQ(dosAttributes(tree.path("f.dat")), kAttributeHidden);
  ASSERT_TRUE(setArchiveOnly(tree.path("f.dat")));
  EXPECT_EQ(dosAttributes(tree.path("f.dat")), kAttributeArchive);
  struct stat st {};
  ASSERT_EQ(::stat(tree.path("f.dat").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  EXPECT_FALSE(setArchiveOnly(tree.path("missing")));
}

TEST_F(DosAttributes, ALinkIsLeftAloneAndSoIsTheFileItPointsTo) {
  ASSERT_TRUE(setDosAttributes(tree.path("f.dat"), kAttributeReadOnly | kAttributeHidden));
  tree.link("link", tree.path("f.dat"));
  EXPECT_TRUE(setArchiveOnly(tree.path("link")));
  EXPECT_EQ(dosAttributes(tree.path("f.dat")), kAttributeReadOnly | kAttributeHidden);
}

TEST_F(DosAttributes, ArchiveOnlyAddsNoRecordToAFileWithout) {
  ASSERT_TRUE(setArchiveOnly(tree.path("f.dat")));
  char buffer[16];
  EXPECT_LT(::getxattr(tree.path("f.dat").c_str(), "user.DOSATTRIB", buffer, sizeof buffer), 0);
}

TEST(CopyFileReplacing, ReplacesTheTargetWithACompleteCopy) {
  TempTree tree;
  tree.write("src", "new contents");
  tree.write("dst", "old");
  ::chmod(tree.path("src").c_str(), 0755);
  ::chmod(tree.path("dst").c_str(), 0444);
  ASSERT_TRUE(copyFileReplacing(tree.path("src"), tree.path("dst")));
  EXPECT_EQ(tree.read("dst"), "new contents");
  struct stat st {};
  ASSERT_EQ(::stat(tree.path("dst").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  ASSERT_TRUE(copyFileReplacing(tree.path("src"), tree.path("fresh")));
  EXPECT_EQ(tree.read("fresh"), "new contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.dir()), {}), 3);
}

TEST(CopyFileReplacing, AFailedCopyLeavesTheTargetAndNoLeftovers) {
  TempTree tree;
  tree.write("dst", "old");
  tree.makeFolder("folder");
  EXPECT_FALSE(copyFileReplacing(tree.path("missing"), tree.path("dst")));
  EXPECT_FALSE(copyFileReplacing(tree.path("folder"), tree.path("dst")));
  EXPECT_EQ(tree.read("dst"), "old");
  tree.write("src", "new");
  EXPECT_FALSE(copyFileReplacing(tree.path("src"), tree.path("folder")));
  EXPECT_FALSE(copyFileReplacing(tree.path("src"), tree.path("no/such/dir/dst")));
  EXPECT_TRUE(std::filesystem::is_directory(tree.path("folder")));
  EXPECT_TRUE(std::filesystem::is_empty(tree.path("folder")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.dir()), {}), 3);
}

}  // namespace
}  // namespace morvanta::test
