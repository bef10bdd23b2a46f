// The version record read from an engine file without running it.

#include "formats/version_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "tests/updaters/temp_tree.h"

namespace morvanta::test {
namespace {

TEST(VersionText, IsMajorPointMinorDigits) {
  const std::pair<const char*, const char*> cases[] = {
      {"2, 0, 1, 0", "2.01"},
      {"2,0,5,0", "2.05"},
      {"2, 1, 0, 0", "2.10"},
      {"1, 0, 5", "1.05"},
      {"  3 ,, 2", "3.2"},
      {"7", "7."},
      {"", ""},
      {" , ", ""},
  };
  for (const auto& [product, text] : cases) EXPECT_EQ(versionTextOf(product), text) << product;
}

TEST(VersionRecord, ReadsEveryFieldOfTheSection) {
  TempTree tree;
  tree.write("engine", elfWithSection(versionSection({
                           {"CompanyName", "Quorbel"},
                           {"FileDescription", "desc"},
                           {"FileVersion", "2, 0, 1, 0"},
                           {"InternalName", "morvanta"},
                           {"LegalCopyright", "(C)"},
                           {"OriginalFilename", "morvanta.exe"},
                           {"ProductName", "morvanta"},
                           {"ProductVersion", "2, 0, 1, 0"},
                           {"Comments", "ignored"},
                           {"SpecialBuild", "special"},
                       })));
  VersionRecord expected{"Quorbel",      "desc",     "2, 0, 1, 0", "morvanta", "(C)",
                         "morvanta.exe", "morvanta", "2.01",       "",         "special"};
  EXPECT_EQ(readVersionRecord(tree.path("engine")), expected);
}

TEST(VersionRecord, EveryElfClassAndByteOrder) {
  TempTree tree;
  for (bool is64 : {false, true}) {
    for (bool big : {false, true}) {
      tree.write("e",
                 elfWithSection(versionSection({{"ProductVersion", "2, 0, 5, 0"}}), is64, big));
      EXPECT_EQ(readVersionRecord(tree.path("e")).versionText, "2.05") << is64 << big;
    }
  }
}

TEST(VersionRecord, FieldsAreCutLikeTheirBuffers) {
  TempTree tree;
  tree.write("e", elfWithSection(versionSection({{"CompanyName", std::string(400, 'q')}})));
  EXPECT_EQ(readVersionRecord(tree.path("e")).companyName, std::string(255, 'q'));
}

TEST(VersionRecord, FilesWithoutARecordGiveAnEmptyOne) {
  TempTree tree;
  tree.write("text", "just some text, not an engine");
  tree.write("nomagic", elfWithSection("ProductVersion\0002, 0, 1, 0\0"));
  tree.write("empty", "");
  for (const char* name : {"text", "nomagic", "empty", "missing"}) {
    EXPECT_EQ(readVersionRecord(tree.path(name)), VersionRecord{}) << name;
  }
  EXPECT_EQ(readVersionRecord(tree.dir()), VersionRecord{});
}

// Damage in place: emptying and rewriting a file is slow on some disks.
class DamagedEngineFile : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.write("bad", good);
    fd = ::open(bad.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override { ::close(fd); }

  const std::string section = versionSection(
      {{"CompanyName", "Quorbel"}, {"ProductName", "morvanta"}, {"ProductVersion", "2, 0, 1, 0"}});
  const std::string good = elfWithSection(section);
  TempTree tree;
  const std::filesystem::path bad = tree.path("bad");
  int fd = -1;
};

// The bytes of the 64-bit file that lead to the record: the identification, the section
// table's place, entry size, count and name-table index, each entry's name, type, offset and
// size, and the name table. The ELF writer puts the name table right after the header and
// the section table at the end.
bool leadsToTheRecord(std::size_t at, std::size_t fileSize) {
  constexpr std::size_t kEntry = 64;
  const std::size_t tableAt = fileSize - 3 * kEntry;
  const std::size_t names = 64,
                    namesSize = std::string_view("\0.shstrtab\0.morvanta.version\0", 29).size();
  if (at < 6 || (at >= 0x28 && at < 0x30) || (at >= 0x3A && at < 0x40)) return true;
  if (at >= names && at < names + namesSize) return true;
  if (at < tableAt) return false;
  const std::size_t field = (at - tableAt) % kEntry;
  return field < 8 || (field >= 0x18 && field < 0x28);
}

// A flipped byte of the section's contents is read as it now stands; a byte that leads to
// the record hides it, leaves it whole, or (in the section's size) cuts it short, and a cut
// short section gives exactly the fields it still holds whole; any other byte changes
// nothing.
TEST_F(DamagedEngineFile, GivesTheRecordNothingOrWhatIsReadable) {
  const VersionRecord whole{"Quorbel", "", "", "", "", "", "morvanta", "2.01", "", ""};
  const VersionRecord readable[] = {
      whole,
      {},
      {"Quorbel", "", "", "", "", "", "", "", "", ""},
      {"Quorbel", "", "", "", "", "", "morvanta", "", "", ""},
  };
  const std::size_t sectionAt = good.find(section);
  ASSERT_EQ(readVersionRecord(bad), whole);
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (char value : {'\x00', '\x7F', '\xFF'}) {
      if (value == good[at]) continue;
      ASSERT_EQ(::pwrite(fd, &value, 1, off_t(at)), 1);
      const VersionRecord record = readVersionRecord(bad);
      if (at >= sectionAt && at < sectionAt + section.size()) {
        std::string damaged = section;
        damaged[at - sectionAt] = value;
        ASSERT_EQ(record, parseVersionSection(damaged)) << at;
      } else if (leadsToTheRecord(at, good.size())) {
        ASSERT_NE(std::find(std::begin(readable), std::end(readable), record), std::end(readable))
            << at << " " << record.companyName << "/" << record.productName;
      } else {
        ASSERT_EQ(record, whole) << at;
      }
    }
    ASSERT_EQ(::pwrite(fd, &good[at], 1, off_t(at)), 1);
  }
}

// Wherever the file ends early, no record is read: with the section table last it is gone,
// with it first the section reaches past the end.
TEST_F(DamagedEngineFile, ACutFileGivesNoRecord) {
  for (bool tableFirst : {false, true}) {
    const std::string file = elfWithSection(section, true, false, tableFirst);
    tree.write("bad", file);
    ASSERT_EQ(readVersionRecord(bad).versionText, "2.01");
    for (std::size_t cut = file.size(); cut-- > 0;) {
      ASSERT_EQ(::truncate(bad.c_str(), off_t(cut)), 0);
      ASSERT_EQ(readVersionRecord(bad), VersionRecord{}) << tableFirst << " " << cut;
    }
  }
}

// This test program carries the engine's own record, linked in the way the engine links it.
TEST(VersionRecord, TheEngineBuildCarriesVersion201) {
  const VersionRecord record = readVersionRecord("/proc/self/exe");
  EXPECT_EQ(record.versionText, "2.01");
  EXPECT_EQ(record.productName, "morvanta");
  EXPECT_EQ(record.originalFilename, MORVANTA_ENGINE_FILE);
}

}  // namespace
}  // namespace morvanta::test
