// The walk that finds installed engine files.

#include "updater/engine_search.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include "common/dos_attributes.h"
#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// Runs one fresh EngineSearch for the exact name "morvanta" and returns what it collected, in the
// order it was found. By default it recurses and uses the archive bit as the mask, which every
// file in these trees carries.
std::vector<std::filesystem::path> searchFor(const std::filesystem::path& folder,
                                             bool recurse = true,
                                             std::uint32_t mask = kAttributeArchive) {
  std::vector<std::filesystem::path> found;
  EngineSearch search;
  search.search(folder, "morvanta", mask, recurse, found);
  return found;
}

// Traced from the expected list: a folder's own file comes first, then subfolders a and b in name
// order. "MORVANTA" matches, but "morvanta.exe" does not. A folder that is itself named morvanta
// is not reported, and c yields nothing.
TEST(EngineSearch, OwnFilesFirstThenSubfoldersInNameOrder) {
  TempTree tree;
  tree.write("root/b/morvanta", "1");
  tree.write("root/a/deep/er/morvanta", "2");
  tree.write("root/a/MORVANTA", "3");
  tree.write("root/morvanta", "4");
  tree.write("root/c/morvanta.exe", "not ours");
  tree.write("root/c/other", "no");
  tree.makeFolder("root/c/morvanta/inside");
  const auto r = tree.path("root");
  EXPECT_EQ(searchFor(r),
            (std::vector<std::filesystem::path>{r / "morvanta", r / "a/MORVANTA",
                                                r / "a/deep/er/morvanta", r / "b/morvanta"}));
  // Without recursion only the file directly in root is returned, even though matches lie one
  // level down.
  EXPECT_EQ(searchFor(r, false), std::vector<std::filesystem::path>{r / "morvanta"});
}

// Three links are planted: a folder link leading out of root, a "loop" link back to the parent,
// and a file link to a real match. None is followed, so only the real file is reported, and only
// once.
TEST(EngineSearch, SymbolicLinksAreNeverFollowed) {
  TempTree tree;
  tree.write("outside/morvanta", "x");
  tree.write("root/game/morvanta", "x");
  tree.link("root/link-out", tree.path("outside"));
  tree.link("root/loop", "..");
  tree.link("root/game2/morvanta", tree.path("root/game/morvanta"));
  const auto r = tree.path("root");
  EXPECT_EQ(searchFor(r), std::vector<std::filesystem::path>{r / "game/morvanta"});
}

// The second call starts at the tree's top, which contains drive_c. Because the same EngineSearch
// object already walked drive_c, the file is not appended a second time, so visited folders are
// remembered across calls.
TEST(EngineSearch, AFolderIsWalkedOnlyOnce) {
  TempTree tree;
  tree.write("drive_c/game/morvanta", "x");
  std::vector<std::filesystem::path> found;
  EngineSearch search;
  search.search(tree.path("drive_c"), "morvanta", kAttributeArchive, true, found);
  search.search(tree.dir(), "morvanta", kAttributeArchive, true, found);
  EXPECT_EQ(found, std::vector<std::filesystem::path>{tree.path("drive_c/game/morvanta")});
}

// Attributes as Wine reports them: every file is archived (a stored "0x0" changes nothing),
// hidden only when the record says so.
TEST(EngineSearch, OnlyFilesSharingABitWithTheMask) {
  TempTree tree;
  tree.write("root/a/morvanta", "x");
  tree.write("root/b/morvanta", "x");
  tree.write("root/c/morvanta", "x");
  // A failing setxattr means this file system keeps no user extended attributes, so the test is
  // skipped rather than failed.
  if (::setxattr(tree.path("root/b/morvanta").c_str(), "user.DOSATTRIB", "0x0", 3, 0) != 0) {
    GTEST_SKIP() << "no user extended attributes here";
  }
  ASSERT_EQ(::setxattr(tree.path("root/c/morvanta").c_str(), "user.DOSATTRIB", "0x2", 3, 0), 0);
  // With the archive mask all three match: the file without a record, the one storing "0x0", and
  // the hidden-only "0x2".
  EXPECT_EQ(searchFor(tree.path("root")),
            (std::vector<std::filesystem::path>{tree.path("root/a/morvanta"),
                                                tree.path("root/b/morvanta"),
                                                tree.path("root/c/morvanta")}));
  // With only the hidden bit in the mask, the single file whose record says hidden is returned.
  EXPECT_EQ(searchFor(tree.path("root"), true, kAttributeHidden),
            std::vector<std::filesystem::path>{tree.path("root/c/morvanta")});
}

TEST(EngineSearch, KernelFileSystemsAreLeftOut) {
  for (const char* folder : {"/proc", "/sys", "/dev"}) {
    if (!std::filesystem::is_directory(folder)) continue;
    std::vector<std::filesystem::path> found;
    int ticks = 0;
    EngineSearch search([&] { ++ticks; });
    // The mask ~0u shares a bit with any attribute, and "self" is a name these folders may hold.
    // Nothing found and a callback that was never invoked show that the walk never entered them.
    search.search(folder, "self", ~0u, true, found);
    EXPECT_TRUE(found.empty()) << folder;
    EXPECT_EQ(ticks, 0) << folder;
  }
}

}  // namespace
}  // namespace morvanta::test
