// Drive letters, types, labels and Windows paths through a throw-away Wine prefix, and the
// fallback drives without one.

#include "common/drives.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/cp932.h"
#include "common/game_path.h"
#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

// Links d to h, q and z under the prefix's dosdevices, q to a folder that is never made, and
// writes their types to the registry with mixed-case letters and an unknown name for z.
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
                         {'q', "cdrom"},
                         {'z', "strange"}});
    // A device-style d:: entry beside d: must neither become a letter of its own nor change D's
    // root.
    tree.link("prefix/dosdevices/d::", "/dev/null");
  }
  TempTree tree;
  std::filesystem::path prefix;
};

TEST_F(PrefixDrives, LettersTypesAndRoots) {
  const DriveMap map = DriveMap::fromPrefix(prefix);
  // Letters come back upper-case and sorted, with C although it was not listed, and Q although its
  // target is missing.
  EXPECT_EQ(map.letters(), (std::vector<char>{'C', 'D', 'E', 'F', 'G', 'H', 'Q', 'Z'}));
  // Lookups accept either case; the unknown strange type on Z reads as Fixed, and B, which has no
  // link, as NoRootDir.
  const std::pair<char, DriveType> types[] = {
      {'c', DriveType::Fixed},     {'D', DriveType::CdRom},   {'e', DriveType::Remote},
      {'F', DriveType::Removable}, {'g', DriveType::RamDisk}, {'H', DriveType::Fixed},
      {'Z', DriveType::Fixed},     {'Q', DriveType::CdRom},   {'B', DriveType::NoRootDir},
  };
  for (const auto& [letter, type] : types) EXPECT_EQ(map.type(letter), type) << letter;
  EXPECT_EQ(map.root('c'), std::filesystem::canonical(tree.path("prefix/drive_c")));
  EXPECT_EQ(map.root('D'), std::filesystem::canonical(tree.path("disc")));
  // A link to a missing target has no root.
  EXPECT_EQ(map.root('q'), std::nullopt);
  EXPECT_EQ(map.prefix(), prefix);
}

// What Wine reports for GetVolumeInformationA under a Japanese UTF-8 locale.
TEST_F(PrefixDrives, LabelsAreReadAsWineReadsThem) {
  struct Case {
    std::optional<std::string> file;  // the bytes of .windows-label; none: no file
    std::optional<std::string> label;
  };
  // The first line is kept; a trailing CR and spaces go but a tab stays; a NUL ends the label; 300
  // characters are cut to 255; and the result is in CP932.
  const Case cases[] = {
      {"ゲームディスク\n", cp932Text("ゲームディスク")},
      {std::nullopt, ""},
      {"", ""},
      {"\n", ""},
      {"GAME\t\n", "GAME\t"},
      {"GAME \r\n", "GAME"},
      {"FIRST\nSECOND\n", "FIRST"},
      {std::string("NUL\0AFTER", 9), "NUL"},
      {std::string(300, 'L'), std::string(255, 'L')},
      // A label file in CP932 is not UTF-8: each broken byte is a character CP932 lacks.
      {cp932Text("ゲーム"), "?Q?[??"},
      {"caf\xC3\xA9", "caf?"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(tree.path("disc/.windows-label"));
    if (c.file) tree.write("disc/.windows-label", *c.file);
    EXPECT_EQ(DriveMap::fromPrefix(prefix).volumeLabel('d'), c.label) << c.file.value_or("(none)");
  }
}

// A drive link to nothing is a drive all the same: an empty one, whose label cannot be read.
// Putting the disc in (the target appearing) makes it readable without starting again.
TEST_F(PrefixDrives, AnEmptyDriveIsThereButHoldsNoDisc) {
  // The type comes from the registry even though the link points nowhere.
  const DriveMap map = DriveMap::fromPrefix(prefix);
  EXPECT_EQ(map.type('Q'), DriveType::CdRom);
  EXPECT_EQ(map.root('Q'), std::nullopt);
  EXPECT_EQ(map.volumeLabel('Q'), std::nullopt);
  EXPECT_EQ(map.toLocalPath("Q:\\Setup"), std::nullopt);
  // The same map now finds the root and label, so both are looked up at call time, not when the
  // map was built.
  tree.write("gone/.windows-label", "DISC\n");
  EXPECT_EQ(map.root('q'), std::filesystem::canonical(tree.path("gone")));
  EXPECT_EQ(map.volumeLabel('Q'), "DISC");
  // B has no link, so no label at all.
  EXPECT_EQ(map.volumeLabel('B'), std::nullopt);
}

// The registry lines as Wine writes them, and the type GetDriveTypeA gives for each.
TEST(PrefixDriveTypes, FollowWinesReadingOfTheDrivesKey) {
  TempTree tree;
  struct Case {
    char letter;
    const char* line;  // none: no entry
    DriveType type;
  };
  // Without an entry a and b are Removable and other letters Fixed; an unknown name such as dvd
  // falls back the same way, so b stays Removable and e is Fixed. Names match without regard to
  // case, the key's letter may be upper-case, spaces may surround the equals sign, a hex(1) value
  // counts like a quoted string, while str(2), dword and empty values give the default.
  const Case cases[] = {
      {'a', nullptr, DriveType::Removable},
      {'b', "\"b:\"=\"dvd\"", DriveType::Removable},
      {'c', nullptr, DriveType::Fixed},
      {'d', "\"d:\"=\"cdrom\"", DriveType::CdRom},
      {'e', "\"e:\"=\"dvd\"", DriveType::Fixed},
      {'f', "\"f:\"=\"\"", DriveType::Fixed},
      {'g', "\"g:\"=str(2):\"cdrom\"", DriveType::Fixed},
      {'h', "\"h:\"=hex(1):63,00,64,00,72,00,6f,00,6d,00,00,00", DriveType::CdRom},
      {'i', "\"i:\"=\"CDROM\"", DriveType::CdRom},
      {'j', "\"j:\"=\"network\"", DriveType::Remote},
      {'k', "\"k:\"=\"floppy\"", DriveType::Removable},
      {'l', "\"l:\"=\"ramdisk\"", DriveType::RamDisk},
      {'m', "\"m:\"=\"hd\"", DriveType::Fixed},
      {'n', "\"n:\"=dword:00000005", DriveType::Fixed},
      {'r', "\"R:\"=\"cdrom\"", DriveType::CdRom},
      {'s', "\"s:\" = \"network\"", DriveType::Remote},
  };
  std::string reg =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n"
      "[Software\\\\Wine\\\\Drives] 1700000000\n#time=1d9a0b1c2d3e4f5\n";
  for (const Case& c : cases) {
    // Each letter gets a dosdevices link to a folder of its own, so its type is the only thing
    // that varies.
    tree.makeFolder(std::string("drives/") + c.letter);
    tree.link("prefix/dosdevices/" + std::string{c.letter, ':'},
              tree.path(std::string("drives/") + c.letter));
    if (c.line) reg += std::string(c.line) + "\n";
  }
  tree.write("prefix/system.reg", reg);
  const DriveMap map = DriveMap::fromPrefix(tree.path("prefix"));
  for (const Case& c : cases) EXPECT_EQ(map.type(c.letter), c.type) << c.letter;
}

TEST_F(PrefixDrives, WindowsPathsBecomeLocalPaths) {
  tree.makeFolder("prefix/drive_c/Program Files/Quorbel/ソフト");
  tree.makeFolder("prefix/drive_c/Program Files/Quorbel/Ｆｕｌｌ");
  tree.makeFolder("prefix/drive_c/Program Files/Quorbel/αβγ");
  const DriveMap map = DriveMap::fromPrefix(prefix);
  const auto game = std::filesystem::canonical(tree.path("prefix/drive_c/Program Files/Quorbel"));
  struct Case {
    std::string windows;
    std::optional<std::filesystem::path> local;
  };
  // Input is taken as CP932; matching ignores case, fullwidth and Greek letters included; . and ..
  // are resolved and .. stops at the drive root; trailing dots and spaces are dropped from each
  // name; a name with no folder (New) is kept as written; and Q, whose target is missing, gives no
  // path, as do UNC, relative and empty paths.
  const Case cases[] = {
      {"C:\\Program Files\\Quorbel\\", game},
      {"c:/PROGRAM FILES/quorbel", game},
      {"C:\\Program Files\\.\\Quorbel\\sub\\..\\", game},
      {"C:\\..\\..\\Program Files\\Quorbel", game},
      {cp932Text("C:\\Program Files\\Quorbel\\ソフト\\"), game / "ソフト"},
      {"C:\\Program Files\\Quorbel\\New", game / "New"},
      {"C:\\Program Files.\\Quorbel.\\", game},
      {"C:\\Program Files\\Quorbel. .", game},
      {"C:\\Program Files\\Quorbel\\Sub.\\..\\", game},
      {cp932Text("C:\\PROGRAM FILES\\QUORBEL\\ＦＵＬＬ\\"), game / "Ｆｕｌｌ"},
      {cp932Text("C:\\Program Files\\Quorbel\\ΑΒΓ"), game / "αβγ"},
      {"Q:\\x", std::nullopt},
      {"\\\\server\\share", std::nullopt},
      {"relative\\path", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(map.toLocalPath(c.windows), c.local) << c.windows;
}

TEST(WindowsPath, SplitsOnlyAtSeparatorCharacters) {
  // ソ in CP932 ends in the same byte as a backslash, so a byte-wise split would cut it; empty
  // pieces between doubled separators are dropped and / counts as a separator too.
  EXPECT_EQ(splitWindowsPath(cp932Text("a\\ソフト/b\\\\c\\")),
            (std::vector<std::string>{"a", cp932Text("ソフト"), "b", "c"}));
  EXPECT_EQ(splitWindowsPath("..\\.\\x"), (std::vector<std::string>{"..", ".", "x"}));
  // Only separators leave nothing.
  EXPECT_TRUE(splitWindowsPath("\\\\").empty());
}

TEST(NoPrefixDrives, DiscsFromTheMountTableInMountPointOrder) {
  TempTree tree;
  // Root / becomes C; the two disc mounts get D and E in mount-point order, so /media/cdrom comes
  // before /media/user/Z Disc, and the \040 escape becomes a space; proc and the damaged line give
  // no drive.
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

  // The six-field mounts format is read too, its proc line included as an entry, and /mnt/cd there
  // becomes D.
  tree.write("mounts", "/dev/sr0 /mnt/cd iso9660 ro 0 0\nproc /proc proc rw 0 0\n");
  const auto entries = readMountTable(tree.path("mounts"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].source, "/dev/sr0");
  EXPECT_EQ(entries[1].type, "proc");
  EXPECT_EQ(DriveMap::withoutPrefix(tree.path("mounts")).root('D'),
            std::filesystem::path("/mnt/cd"));
  // A table that cannot be read leaves only C.
  EXPECT_EQ(DriveMap::withoutPrefix(tree.path("missing")).letters(), std::vector<char>{'C'});
}

class EnvironmentPrefix : public ::testing::Test {
 protected:
  // HOME and WINEPREFIX are saved so TearDown can put them back, and HOME points into the tree so
  // ~/.wine lands there.
  void SetUp() override {
    for (const char* name : {"WINEPREFIX", "HOME"}) {
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    }
    ::setenv("HOME", tree.dir().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("WINEPREFIX");
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
  }
  TempTree tree;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(EnvironmentPrefix, WinePrefixFirstThenHomeWine) {
  makePrefix(tree, "named");
  ::setenv("WINEPREFIX", tree.path("named").c_str(), 1);
  // WINEPREFIX wins, and a valid one gives no warning.
  EXPECT_EQ(DriveMap::choosePrefix().prefix, tree.path("named"));
  EXPECT_EQ(DriveMap::choosePrefix().warning, "");
  ::unsetenv("WINEPREFIX");
  // Without WINEPREFIX and with no .wine under HOME there is no prefix and no warning.
  EXPECT_EQ(DriveMap::choosePrefix().prefix, std::nullopt);
  EXPECT_EQ(DriveMap::choosePrefix().warning, "");
  tree.makeFolder(".wine");
  // An empty .wine is chosen: choosePrefix does not ask for dosdevices.
  EXPECT_EQ(DriveMap::choosePrefix().prefix, tree.path(".wine"));
}

// Wine refuses such a prefix or finds no drives in it; we say so once and use this
// machine's drives rather than showing a machine without any.
TEST_F(EnvironmentPrefix, AnUnusablePrefixIsReportedAndTheMachineDrivesStandIn) {
  tree.makeFolder("bare");
  // .wine here has dosdevices, yet after a bad WINEPREFIX the map uses the machine's drives, not
  // .wine.
  tree.makeFolder(".wine/dosdevices");
  const std::string bare = tree.path("bare").string();
  const std::string missing = tree.path("missing").string();
  const std::pair<std::string, std::string> cases[] = {
      {"", "WINEPREFIX \"\": not an absolute path"},
      {"relative/prefix", "WINEPREFIX \"relative/prefix\": not an absolute path"},
      {missing, "WINEPREFIX \"" + missing + "\": no such folder"},
      {bare, "WINEPREFIX \"" + bare + "\": no dosdevices folder"},
  };
  for (const auto& [value, reason] : cases) {
    ::setenv("WINEPREFIX", value.c_str(), 1);
    std::ostringstream warnings;
    const DriveMap map = DriveMap::fromEnvironment(warnings);
    // One line per call: the reason, then the fallback note.
    EXPECT_EQ(warnings.str(), reason + "; using this machine's drives instead (C: is /)\n");
    EXPECT_EQ(map.prefix(), std::nullopt) << value;
    EXPECT_EQ(map.root('C'), std::filesystem::path("/")) << value;
    EXPECT_EQ(map.type('C'), DriveType::Fixed) << value;
  }
}

}  // namespace
}  // namespace morvanta::test
