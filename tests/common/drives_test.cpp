// Drive letters, types, labels and Windows paths through a throw-away Wine prefix, and the
// fallback drives without one.

#include "common/drives.h"
#include "common/game_path.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

class PrefixDrives : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.makeFolder("disc");
    tree.makeFolder("share");
    tree.makeFolder("stick");
    tree.makeFolder("ram");
    tree.makeFolder("other");
    prefix = makePrefix(tree, "prefix",
                        {{'d', tree.path("disc")},
                         {'e', tree.path("share")},
                         {'f', tree.path("stick")},
                         {'g', tree.path("ram")},
                         {'h', tree.path("other")},
                         {'q', tree.path("gone")},
                         {'z', "/"}},
                        {{'d', "cdrom"},
                         {'E', "network"},
                         {'f', "floppy"},
                         {'g', "RamDisk"},
                         {'h', "hd"},
                         {'z', "strange"}});
    tree.link("prefix/dosdevices/d::", "/dev/null");
  }
  TempTree tree;
  std::filesystem::path prefix;
};

TEST_F(PrefixDrives, LettersTypesAndRoots) {
  const DriveMap map = DriveMap::fromPrefix(prefix);
  EXPECT_EQ(map.letters(), (std::vector<char>{'C', 'D', 'E', 'F', 'G', 'H', 'Z'}));
  const std::pair<char, DriveType> types[] = {
      {'c', DriveType::Fixed},     {'D', DriveType::CdRom},     {'e', DriveType::Remote},
      {'F', DriveType::Removable}, {'g', DriveType::RamDisk},   {'H', DriveType::Fixed},
      {'Z', DriveType::Unknown},   {'Q', DriveType::NoRootDir}, {'B', DriveType::NoRootDir},
  };
  for (const auto& [letter, type] : types) EXPECT_EQ(map.type(letter), type) << letter;
  EXPECT_EQ(map.root('c'), std::filesystem::canonical(tree.path("prefix/drive_c")));
  EXPECT_EQ(map.root('D'), std::filesystem::canonical(tree.path("disc")));
  EXPECT_EQ(map.root('q'), std::nullopt);
  EXPECT_EQ(map.prefix(), prefix);
}

TEST_F(PrefixDrives, LabelsComeFromTheWindowsLabelFile) {
  tree.write("disc/.windows-label", "ゲームディスク\n");
  tree.write("share/.windows-label", "\n");
  const DriveMap map = DriveMap::fromPrefix(prefix);
  EXPECT_EQ(map.volumeLabel('d'), cp932Text("ゲームディスク"));
  EXPECT_EQ(map.volumeLabel('e'), std::nullopt);
  EXPECT_EQ(map.volumeLabel('q'), std::nullopt);
}

TEST_F(PrefixDrives, WindowsPathsBecomeLocalPaths) {
  tree.makeFolder("prefix/drive_c/Program Files/Quorbel/ソフト");
  const DriveMap map = DriveMap::fromPrefix(prefix);
  const auto game = std::filesystem::canonical(tree.path("prefix/drive_c/Program Files/Quorbel"));
  struct Case {
    std::string windows;
    std::optional<std::filesystem::path> local;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Quorbel\\", game},
      {"c:/PROGRAM FILES/quorbel", game},
      {"C:\\Program Files\\.\\Quorbel\\sub\\..\\", game},
      {"C:\\..\\..\\Program Files\\Quorbel", game},
      {cp932Text("C:\\Program Files\\Quorbel\\ソフト\\"), game / "ソフト"},
      {"C:\\Program Files\\Quorbel\\New", game / "New"},
      {"Q:\\x", std::nullopt},
      {"\\\\server\\share", std::nullopt},
      {"relative\\path", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(map.toLocalPath(c.windows), c.local) << c.windows;
}

TEST(WindowsPath, SplitsOnlyAtSeparatorCharacters) {
  EXPECT_EQ(splitWindowsPath(cp932Text("a\\ソフト/b\\\\c\\")),
            (std::vector<std::string>{"a", cp932Text("ソフト"), "b", "c"}));
  EXPECT_EQ(splitWindowsPath("..\\.\\x"), (std::vector<std::string>{"..", ".", "x"}));
  EXPECT_TRUE(splitWindowsPath("\\\\").empty());
}

TEST(NoPrefixDrives, DiscsFromTheMountTableInMountPointOrder) {
  TempTree tree;
  tree.write("mountinfo",
             "22 1 0:21 / /proc rw - proc proc rw\n"
             "30 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
             "40 30 11:1 / /media/user/Z\\040Disc ro master:2 - iso9660 /dev/sr1 ro\n"
             "41 30 11:0 / /media/cdrom ro - udf /dev/sr0 ro\n"
             "damaged\n");
  const DriveMap map = DriveMap::withoutPrefix(tree.path("mountinfo"));
  EXPECT_EQ(map.letters(), (std::vector<char>{'C', 'D', 'E'}));
  EXPECT_EQ(map.root('C'), std::filesystem::path("/"));
  EXPECT_EQ(map.type('C'), DriveType::Fixed);
  EXPECT_EQ(map.root('D'), std::filesystem::path("/media/cdrom"));
  EXPECT_EQ(map.root('E'), std::filesystem::path("/media/user/Z Disc"));
  EXPECT_EQ(map.type('E'), DriveType::CdRom);
  EXPECT_FALSE(map.prefix().has_value());

  tree.write("mounts", "/dev/sr0 /mnt/cd iso9660 ro 0 0\nproc /proc proc rw 0 0\n");
  const auto entries = readMountTable(tree.path("mounts"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].source, "/dev/sr0");
  EXPECT_EQ(entries[1].type, "proc");
  EXPECT_EQ(DriveMap::withoutPrefix(tree.path("mounts")).root('D'),
            std::filesystem::path("/mnt/cd"));
  EXPECT_EQ(DriveMap::withoutPrefix(tree.path("missing")).letters(), std::vector<char>{'C'});
}

TEST(EnvironmentPrefix, WinePrefixFirstThenHomeWine) {
  TempTree tree;
  const char* oldPrefix = std::getenv("WINEPREFIX");
  const char* oldHome = std::getenv("HOME");
  const std::string savedPrefix = oldPrefix ? oldPrefix : "";
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("WINEPREFIX", tree.path("named").c_str(), 1);
  EXPECT_EQ(DriveMap::environmentPrefix(), tree.path("named"));
  ::unsetenv("WINEPREFIX");
  ::setenv("HOME", tree.dir().c_str(), 1);
  EXPECT_EQ(DriveMap::environmentPrefix(), std::nullopt);
  tree.makeFolder(".wine");
  EXPECT_EQ(DriveMap::environmentPrefix(), tree.path(".wine"));
  if (oldPrefix) ::setenv("WINEPREFIX", savedPrefix.c_str(), 1);
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace morvanta::test
