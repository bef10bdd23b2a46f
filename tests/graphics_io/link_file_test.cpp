// Link files: opening, the sorted index, lookups ignoring ASCII case, bodies, damage.

#include "formats/link_file.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "media/graphics/image_decoder.h"
#include "tests/graphics_io/test_bytes.h"

namespace morvanta {
namespace {

using testing::Bytes;
using testing::linkFile;
using testing::Record;

// Each test writes its bytes to a scratch file and opens it through openLinkFile, as the engine
// does.
class LinkFileTest : public ::testing::Test {
 protected:
  // Expects a successful open and moves the LinkFile out of the result.
  LinkFile open(const Bytes& bytes) {
    LinkOpenResult result = openLinkFile(dir_.write("test.lnk", bytes));
    EXPECT_EQ(result.error, LinkOpenError::None);
    EXPECT_TRUE(result.file);
    return std::move(*result.file);
  }

  testing::ScratchDir dir_;
};

// Bodies "abc" at 14 and "defgh" at 17, records out of order.
Bytes twoEntries() {
  // The 14 header bytes are followed by the eight body bytes, so "abc" fills 14 to 16, "defgh"
  // fills 17 to 21, and the index starts at 22 with Z.wav's record first.
  return linkFile({{"Z.wav", 17, 5}, {"bg01.sg", 14, 3}}, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
}

TEST_F(LinkFileTest, FindsEntriesWhateverTheRecordOrder) {
  LinkFile link = open(twoEntries());
  const LinkEntry* entry = link.find("bg01.sg");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->offset, 14u);
  EXPECT_EQ(entry->size, 3u);
  EXPECT_EQ(link.read(*entry), (Bytes{'a', 'b', 'c'}));
  ASSERT_NE(link.find("Z.wav"), nullptr);
  EXPECT_EQ(link.read(*link.find("Z.wav")), (Bytes{'d', 'e', 'f', 'g', 'h'}));
  // Case is folded before comparing, so "bg01.sg" sorts first even though the raw byte 'Z' (0x5A)
  // is below 'b' (0x62).
  ASSERT_EQ(link.entries().size(), 2u);
  EXPECT_EQ(link.entries()[0].name, "bg01.sg");  // sorted: 'b' before 'z'
}

TEST_F(LinkFileTest, MissingNamesFindNothing) {
  LinkFile link = open(twoEntries());
  // A prefix, the name with a trailing space or an extra letter, and names sorting before the
  // first and after the last all miss: find matches whole names and never returns the nearest
  // entry.
  for (const char* name : {"", "bg01", "bg01.sg ", "bg01.sgx", "a", "zz"}) {
    EXPECT_EQ(link.find(name), nullptr) << name;
  }
  // The free function takes a pointer and gives null for a null link.
  EXPECT_EQ(findLinkEntry(nullptr, "bg01.sg"), nullptr);
  EXPECT_NE(findLinkEntry(&link, "bg01.sg"), nullptr);
}

struct NameCase {
  const char* stored;
  const char* asked;
  bool found;
};

class LinkNames : public LinkFileTest, public ::testing::WithParamInterface<NameCase> {};

// Only A to Z and a to z fold.
TEST_P(LinkNames, CompareIgnoringOnlyAsciiLetterCase) {
  const NameCase c = GetParam();
  LinkFile link = open(linkFile({{c.stored, 0, 4}}));
  EXPECT_EQ(link.find(c.asked) != nullptr, c.found);
}

// Each false pair differs by 0x20, like a letter's two cases ('[' 0x5B and '{' 0x7B, '@' 0x40 and
// '`' 0x60, '_' 0x5F and 0x7F), so folding on that bit alone would wrongly match them.
INSTANTIATE_TEST_SUITE_P(Cases, LinkNames,
                         ::testing::Values(NameCase{"bg01.sg", "BG01.SG", true},
                                           NameCase{"BG01.SG", "bg01.sg", true},
                                           NameCase{"Ev_A", "eV_a", true},
                                           NameCase{"a[", "a{", false}, NameCase{"a@", "a`", false},
                                           NameCase{"a_", "a\x7f", false},
                                           // CP932 is compared byte by byte: a trail byte in the
                                           // letter range folds like a letter ("ア" is 83 41).
                                           NameCase{"\x83\x41", "\x83\x61", true},
                                           NameCase{"\x8a\x47.sg", "\x8a\x47.SG", true},
                                           NameCase{"\x8a\x47", "\x8a\x48", false}));

// All three spellings fold to one name, and the index keeps a single entry, the first record's,
// with offset 1.
TEST_F(LinkFileTest, FirstRecordOfANameWinsForEverySpelling) {
  LinkFile link = open(linkFile({{"Face.sg", 1, 1}, {"FACE.SG", 2, 2}, {"face.sg", 3, 3}}));
  ASSERT_EQ(link.entries().size(), 1u);
  for (const char* name : {"Face.sg", "FACE.SG", "face.sg"}) {
    ASSERT_NE(link.find(name), nullptr);
    EXPECT_EQ(link.find(name)->offset, 1u);
  }
}

// 7919 shares no factor with 300, so (i * 7919) % 300 takes each value from 0 to 299 once: 300
// distinct names in scrambled order.
TEST_F(LinkFileTest, ManyNamesAreAllFound) {
  std::vector<Record> records;
  for (int i = 0; i < 300; ++i) {
    records.push_back({"n" + std::to_string((i * 7919) % 300) + "_X", std::uint32_t(i), 0});
  }
  LinkFile link = open(linkFile(records));
  for (const Record& r : records) {
    ASSERT_NE(link.find(r.name), nullptr) << r.name;
    EXPECT_EQ(link.find(r.name)->offset, r.offset);
  }
  // Each name is strictly below the next, so the index is sorted and holds no duplicate.
  for (std::size_t i = 1; i < link.entries().size(); ++i) {
    EXPECT_LT(compareLinkNames(link.entries()[i - 1].name, link.entries()[i].name), 0);
  }
}

struct StraddleCase {
  const char* what;
  std::size_t padName;  // the first record's name length, which moves the rest along
  std::size_t record;   // the record the 64 KiB boundary of the index falls into
};

// The index is read 64 KiB at a time. Records of 255-byte names are 264 bytes long; one
// short record in front puts the boundary at the chosen place in a later one.
TEST_F(LinkFileTest, ARecordAcrossTheIndexsReadingChunksIsReadWhole) {
  const StraddleCase cases[] = {
      {"inside the name", 0, 248},          // 9 + 248 * 264 = 65481: 55 bytes in
      {"at the data offset", 63, 247},      // 72 + 247 * 264 = 65280: 256 bytes in
      {"inside the data offset", 61, 247},  // 65278: 258 bytes in
      {"inside the data size", 57, 247},    // 65274: 262 bytes in
      {"at the length byte", 55, 248},      // 64 + 248 * 264 = 65536: the next chunk's first
  };
  // The first record is 1 + padName + 8 bytes long (9 to 72), and each later one is 1 + 255 + 8 =
  // 264, which puts the 64 KiB boundary where each case's comment works it out.
  for (const StraddleCase& c : cases) {
    std::vector<Record> records{{std::string(c.padName, 'p'), 7, 8}};
    for (std::uint32_t i = 0; i < 260; ++i) {
      // Six digits and 249 'x' make 255 bytes, the most a length byte can give; the digits keep
      // the names distinct and sort them in i order.
      std::string name = std::to_string(100000 + i) + std::string(249, 'x');
      // Offset i and size 1000 + i identify each record, so a record read from the wrong bytes
      // shows.
      records.push_back({name, i, 1000 + i});
    }
    LinkFile link = open(linkFile(records));
    EXPECT_EQ(link.entries().size(), 261u) << c.what;
    // records[0] is the padding record, so straddling record c.record sits at c.record + 1, and
    // its offset equals c.record.
    const Record& across = records[c.record + 1];
    const LinkEntry* entry = link.find(across.name);
    ASSERT_NE(entry, nullptr) << c.what;
    EXPECT_EQ(entry->offset, c.record) << c.what;
    EXPECT_EQ(entry->size, 1000 + c.record) << c.what;
    // Every record is checked, because a misread across the boundary would misplace every record
    // after it.
    for (const Record& r : records) {
      ASSERT_NE(link.find(r.name), nullptr) << c.what << " " << r.name.substr(0, 6);
      ASSERT_EQ(link.find(r.name)->size, r.size) << c.what << " " << r.name.substr(0, 6);
    }
  }
}

TEST_F(LinkFileTest, ANameEndsAtAZeroByte) {
  // The name is stored as five bytes with a zero in the middle; the reader ends it at the zero, so
  // only "ab" is found.
  LinkFile link = open(linkFile({{std::string("ab\0cd", 5), 0, 0}}));
  EXPECT_NE(link.find("ab"), nullptr);
  EXPECT_EQ(link.find("abcd"), nullptr);
}

// An empty record list still gives a file that opens, with an empty index.
TEST_F(LinkFileTest, EmptyAndNegativeCountsGiveAnEmptyIndex) {
  LinkFile empty = open(linkFile({}));
  EXPECT_TRUE(empty.entries().empty());
  EXPECT_EQ(empty.find("anything"), nullptr);
  Bytes negative = linkFile({{"a", 0, 0}});
  negative[6] = negative[7] = negative[8] = negative[9] = 0xFF;  // -1
  // Read as signed, the count is −1 and gives an empty index, whereas a huge positive count
  // (HugeCount below) fails with BadIndex.
  EXPECT_TRUE(open(negative).entries().empty());
}

TEST_F(LinkFileTest, VersionUpTo101IsAccepted) {
  // Versions 101 and 0 both open; 102 and above fail with BadVersion below.
  EXPECT_TRUE(openLinkFile(dir_.write("a.lnk", linkFile({}, {}, 101))).file);
  EXPECT_TRUE(openLinkFile(dir_.write("b.lnk", linkFile({}, {}, 0))).file);
}

TEST_F(LinkFileTest, BodiesPastTheEndCannotBeRead) {
  // With no bodies the file is the 14-byte header plus two 13-byte records, 40 bytes. "over" would
  // end at 50. "wrap" starts at 0xFFFFFFFF, so its end does not fit in 32 bits.
  LinkFile link = open(linkFile({{"over", 30, 20}, {"wrap", 0xFFFFFFFF, 2}}, {}));
  for (const char* name : {"over", "wrap"}) {
    ASSERT_NE(link.find(name), nullptr);
    // find still returns both entries; only contains and read refuse them.
    EXPECT_FALSE(link.contains(*link.find(name)));
    EXPECT_FALSE(link.read(*link.find(name)));
  }
}

TEST_F(LinkFileTest, ImagesDecodeStraightFromTheOpenFile) {
  // One 24-bit pixel 1, 2, 3 and one padding byte.
  const Bytes bmp = testing::bitmap({1, 1, 24, {}, {1, 2, 3, 0}});
  // The bitmap is the only body, right after the 14-byte header, so it lies at 14; the lookup
  // below is in upper case.
  LinkFile link = open(linkFile({{"pic.bmp", 14, std::uint32_t(bmp.size())}}, bmp));
  const LinkEntry* entry = link.find("PIC.BMP");
  ASSERT_NE(entry, nullptr);
  Surface surface;
  // The image is decoded from link.file() at the entry's offset, not from a copy made by read().
  ASSERT_TRUE(decodeImage(surface, link.file(), entry->offset));
  // Row 0's first three bytes are the pixel as stored.
  EXPECT_EQ(Bytes(surface.row(0), surface.row(0) + 3), (Bytes{1, 2, 3}));
}

struct DamagedLink {
  const char* name;
  Bytes bytes;
  LinkOpenError error;
};

void PrintTo(const DamagedLink& c, std::ostream* out) {
  *out << c.name;
}

// ShortHeader keeps 13 of the 14 header bytes, and CountPastTheIndex claims 3 records where there
// are 2. HugeCount sets the count's top byte to 0x7F, a large positive count. IndexOffsetPastEnd
// turns the index offset 22 into 0x10000016.
class DamagedLinkFile : public LinkFileTest, public ::testing::WithParamInterface<DamagedLink> {};

// EndsInsideAName keeps the length byte and two letters of "Z.wav". 22 + 1 + 5 + 6 ends two bytes
// into that record's size. A length byte of 0xFF runs the name past the end.
TEST_P(DamagedLinkFile, FailsToOpenWithItsReason) {
  LinkOpenResult result = openLinkFile(dir_.write("bad.lnk", GetParam().bytes));
  EXPECT_FALSE(result.file);
  EXPECT_EQ(result.error, GetParam().error);
}

// Sets one byte; the caller keeps `at` inside bytes.
Bytes withByte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes[at] = value;
  return bytes;
}

Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// Offsets: version 4, count 6, index offset 10; the index of twoEntries() starts at 22.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLinkFile,
    ::testing::Values(
        DamagedLink{"Empty", {}, LinkOpenError::BadMagic},
        DamagedLink{"ShortHeader", cut(twoEntries(), 13), LinkOpenError::BadMagic},
        DamagedLink{"WrongMagic", withByte(twoEntries(), 3, 'X'), LinkOpenError::BadMagic},
        DamagedLink{"LowerCaseMagic", withByte(twoEntries(), 0, 'g'), LinkOpenError::BadMagic},
        DamagedLink{"Version102", linkFile({}, {}, 102), LinkOpenError::BadVersion},
        DamagedLink{"VersionFFFF", linkFile({}, {}, 0xFFFF), LinkOpenError::BadVersion},
        DamagedLink{"CountPastTheIndex", withByte(twoEntries(), 6, 3), LinkOpenError::BadIndex},
        DamagedLink{"HugeCount", withByte(twoEntries(), 9, 0x7F), LinkOpenError::BadIndex},
        DamagedLink{"IndexOffsetPastEnd", withByte(twoEntries(), 13, 0x10),
                    LinkOpenError::BadIndex},
        DamagedLink{"EndsInsideAName", cut(twoEntries(), 22 + 3), LinkOpenError::BadIndex},
        DamagedLink{"EndsInsideASize", cut(twoEntries(), 22 + 1 + 5 + 6), LinkOpenError::BadIndex},
        DamagedLink{"EndsInsideTheLastRecord", cut(twoEntries(), twoEntries().size() - 1),
                    LinkOpenError::BadIndex},
        DamagedLink{"NameRunsPastEnd", withByte(twoEntries(), 22, 0xFF), LinkOpenError::BadIndex}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkFileOpen, MissingFileCannotBeOpened) {
  // A path that does not exist gives CannotOpen, not the BadMagic an empty file gives.
  LinkOpenResult result = openLinkFile("/nonexistent/morvanta/graphics.lnk");
  EXPECT_FALSE(result.file);
  EXPECT_EQ(result.error, LinkOpenError::CannotOpen);
}

}  // namespace
}  // namespace morvanta
