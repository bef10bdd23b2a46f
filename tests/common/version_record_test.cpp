// The version record read from an engine file without running it.

#include "common/version_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

TEST(VersionRecord, DamagedFilesNeverCrash) {
  TempTree tree;
  const std::string good = engineFile("2, 0, 1, 0");
  tree.write("bad", good);
  const auto bad = tree.path("bad");
  // Damage in place: emptying and rewriting a file is slow on some disks.
  const int fd = ::open(bad.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (char value : {'\x00', '\x7F', '\xFF'}) {
      ASSERT_EQ(::pwrite(fd, &value, 1, off_t(at)), 1);
      readVersionRecord(bad);
    }
    ASSERT_EQ(::pwrite(fd, &good[at], 1, off_t(at)), 1);
  }
  ::close(fd);
  for (std::size_t cut = good.size(); cut-- > 0;) {
    ASSERT_EQ(::truncate(bad.c_str(), off_t(cut)), 0);
    readVersionRecord(bad);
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
