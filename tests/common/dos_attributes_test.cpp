// DOS attributes as Wine reports and stores them, and the copy that
// replaces a file whole or not at all.

#include "common/dos_attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>

#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// The value's size is passed, so embedded NUL bytes are stored as given; true when setxattr
// succeeds.
bool storeRaw(const std::filesystem::path& file, std::string_view value) {
  return ::setxattr(file.c_str(), "user.DOSATTRIB", value.data(), value.size(), 0) == 0;
}

class DosAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.write("f.dat", "x");
    tree.write("probe", "");
    // Only ENOTSUP skips, meaning a filesystem without user extended attributes; any other failure
    // lets the tests run.
    if (!storeRaw(tree.path("probe"), "0x20") && errno == ENOTSUP) {
      GTEST_SKIP() << "no user extended attributes here";
    }
  }
  TempTree tree;
};

// As Wine reports them: archive for every file whatever the record says, hidden and system
// from a well-formed record.
TEST_F(DosAttributes, EveryFileIsArchivedAndTheRecordAddsHiddenAndSystem) {
  struct Case {
    std::optional<std::string> stored;
    std::uint32_t expected;
  };
  // 0x7 carries the read-only bit, yet read-only is not reported from the record; bytes after a
  // NUL are ignored, and an upper-case X, a bare 0x or a trailing non-hex character leaves only
  // archive.
  const Case cases[] = {
      {std::nullopt, kAttributeArchive},
      {"0x20", kAttributeArchive},
      {"0x0", kAttributeArchive},
      {"0x22", kAttributeArchive | kAttributeHidden},
      {"0x7", kAttributeArchive | kAttributeHidden | kAttributeSystem},
      {std::string("0x4\0\x03\x00\x01", 7), kAttributeArchive | kAttributeSystem},
      {"garbage", kAttributeArchive},
      {"0x", kAttributeArchive},
      {"0X2", kAttributeArchive},
      {"0x2z", kAttributeArchive},
  };
  for (const Case& c : cases) {
    // The file is rewritten and its record removed, so each case starts without one; removexattr
    // simply fails when there is none.
    tree.write("c.dat", "x");
    ::removexattr(tree.path("c.dat").c_str(), "user.DOSATTRIB");
    if (c.stored) {
      ASSERT_TRUE(storeRaw(tree.path("c.dat"), *c.stored));
    }
    EXPECT_EQ(dosAttributes(tree.path("c.dat")), c.expected) << c.stored.value_or("(none)");
  }
  EXPECT_EQ(dosAttributes(tree.path("missing")), std::nullopt);
  // A folder reports only the directory bit, without archive.
  EXPECT_EQ(dosAttributes(tree.dir()), kAttributeDirectory);
}

TEST_F(DosAttributes, ReadOnlyIsAFileNobodyMayWrite) {
  // Read-only only when no write bit is set for anyone: group write (0464) or other write (0446)
  // is enough to clear it.
  const std::pair<mode_t, std::uint32_t> cases[] = {
      {0644, kAttributeArchive},
      {0444, kAttributeArchive | kAttributeReadOnly},
      {0400, kAttributeArchive | kAttributeReadOnly},
      {0464, kAttributeArchive},
      {0446, kAttributeArchive},
      {0000, kAttributeArchive | kAttributeReadOnly},
  };
  for (const auto& [mode, expected] : cases) {
    ASSERT_EQ(::chmod(tree.path("f.dat").c_str(), mode), 0);
    EXPECT_EQ(dosAttributes(tree.path("f.dat")), expected) << std::oct << mode;
  }
}

mode_t modeOf(const std::filesystem::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Setting read-only takes every write permission; clearing it gives write permission to
// whoever may read, within the creation mask; the record is kept for hidden or system only.
TEST_F(DosAttributes, SettingThemFollowsWine) {
  // A fixed mask of 022 makes the expected modes predictable; the old mask is restored at the end.
  const mode_t oldMask = ::umask(022);
  const auto file = tree.path("f.dat");
  ::chmod(file.c_str(), 0666);
  ASSERT_TRUE(setDosAttributes(file, kAttributeReadOnly | kAttributeArchive));
  EXPECT_EQ(modeOf(file), 0444u);
  EXPECT_EQ(dosAttributes(file), kAttributeReadOnly | kAttributeArchive);
  ASSERT_TRUE(setDosAttributes(file, kAttributeHidden | kAttributeArchive));
  // Clearing read-only on 0444 gives write to each class that can read, minus the mask: 0666 &
  // ~022 = 0644.
  EXPECT_EQ(modeOf(file), 0644u);
  EXPECT_EQ(dosAttributes(file), kAttributeHidden | kAttributeArchive);
  // Zeroed first, since getxattr stores the four bytes without a terminating NUL.
  char buffer[16] = {};
  EXPECT_EQ(::getxattr(file.c_str(), "user.DOSATTRIB", buffer, sizeof buffer), 4);
  EXPECT_STREQ(buffer, "0x22");
  ASSERT_TRUE(setArchiveOnly(file));
  EXPECT_EQ(dosAttributes(file), kAttributeArchive);
  // With only archive left, the record is removed altogether.
  EXPECT_LT(::getxattr(file.c_str(), "user.DOSATTRIB", buffer, sizeof buffer), 0);
  ::chmod(file.c_str(), 0400);
  ::umask(002);
  ASSERT_TRUE(setArchiveOnly(file));
  // 0400 under mask 002: only the owner reads, so only the owner gains write, giving 0600; 0444
  // gives 0664, as the mask takes only others' write.
  EXPECT_EQ(modeOf(file), 0600u);
  ::chmod(file.c_str(), 0444);
  ASSERT_TRUE(setArchiveOnly(file));
  EXPECT_EQ(modeOf(file), 0664u);
  ASSERT_TRUE(setDosAttributes(tree.dir(), kAttributeReadOnly));
  EXPECT_EQ(dosAttributes(tree.dir()), kAttributeDirectory) << "folders do not become read-only";
  ::umask(oldMask);
  EXPECT_FALSE(setArchiveOnly(tree.path("missing")));
}

// setArchiveOnly on a link reports success but changes neither the target's mode nor its record.
TEST_F(DosAttributes, ALinkIsLeftAloneAndSoIsTheFileItPointsTo) {
  ASSERT_TRUE(setDosAttributes(tree.path("f.dat"), kAttributeReadOnly | kAttributeHidden));
  tree.link("link", tree.path("f.dat"));
  EXPECT_TRUE(setArchiveOnly(tree.path("link")));
  EXPECT_EQ(dosAttributes(tree.path("f.dat")),
            kAttributeReadOnly | kAttributeHidden | kAttributeArchive);
}

TEST_F(DosAttributes, ArchiveOnlyAddsNoRecordToAFileWithout) {
  ASSERT_TRUE(setArchiveOnly(tree.path("f.dat")));
  char buffer[16];
  EXPECT_LT(::getxattr(tree.path("f.dat").c_str(), "user.DOSATTRIB", buffer, sizeof buffer), 0);
}

// A read-only target is replaced and takes the source's 0755 mode; the final count of 3 (src, dst,
// fresh) shows no temporary file was left behind.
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

// Missing or directory sources and directory or unreachable targets all fail, leaving dst's
// contents, an empty folder and exactly dst, folder and src.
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
