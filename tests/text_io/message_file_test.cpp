/*
 * Exercises the message file loader: messages come from disk or from bytes, stored complemented
 * behind a header, an offset table and a text block, found by number through the offsets and cut
 * at their first zero byte. Read flags keep one bit per message. A damaged header fails the whole
 * load as unreadable, while a bad offset or length only leaves that one message without text.
 * Files are built with the shared raw-file helper and written through a temporary file removed
 * afterwards.
 */
#include "formats/message_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/text_io/text_io_test_util.h"

namespace morvanta {
namespace {

using testing::rawFileOf;
using testing::RawMessageFile;

// Names a fresh file in the temporary directory. mkstemp creates it and fills in the XXXXXX; the
// descriptor is closed at once because writes and loads both go by path.
class TempFile {
 public:
  TempFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvanta-msg-test-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    path_ = pattern;
  }
  // Removes the file when the test ends, so no test leaves one behind.
  ~TempFile() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }
  // Each call truncates the file and rewrites it whole in binary mode.
  void write(const std::vector<std::uint8_t>& bytes) const {
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

// Loads from bytes in memory and hands back the file, recording a failure when the load gave none.
MessageFile loaded(const RawMessageFile& raw) {
  MessageFileLoad load = MessageFile::fromBytes(raw.bytes());
  EXPECT_TRUE(load.file.has_value());
  return std::move(*load.file);
}

TEST(MessageFile, LoadsFromDiskAndFindsMessagesByNumber) {
  TempFile temp;
  temp.write(rawFileOf({"first", "", "third one"}).bytes());
  MessageFileLoad load = MessageFile::load(temp.path());
  ASSERT_TRUE(load.file.has_value());
  EXPECT_EQ(load.file->count(), 3u);
  EXPECT_EQ(load.file->text(0), "first");
  EXPECT_EQ(load.file->text(1), "");
  EXPECT_EQ(load.file->text(2), "third one");
  // A number at or past the count gives no text, not an empty string.
  EXPECT_EQ(load.file->text(3), std::nullopt);
}

TEST(MessageFile, MissingFileIsErrorTen) {
  MessageFileLoad load = MessageFile::load("/nonexistent/morvanta/msg.dat");
  EXPECT_FALSE(load.file.has_value());
  EXPECT_EQ(load.error, MessageFileError::CannotOpen);
  EXPECT_EQ(int(load.error), 10);
}

TEST(MessageFile, StoredBytesAreComplemented) {
  RawMessageFile raw;
  raw.count = 1;
  raw.offsets = {0};
  // The first four bytes hold the record length, 3, and the three bytes after them are the stored
  // text.
  raw.block = {3, 0, 0, 0, 0xBD, 0xA3, 0x91};  // "B", backslash, "n"
  raw.blockSize = std::uint32_t(raw.block.size());
  EXPECT_EQ(loaded(raw).text(0), "B\\n");
}

TEST(MessageFile, RecordsAreFoundThroughTheOffsetsNotTheirOrder) {
  RawMessageFile raw = rawFileOf({"aa", "bbb"});
  // Offsets may come in any order and may share a record; the count is raised to match the three
  // entries.
  raw.offsets = {raw.offsets[1], raw.offsets[0], raw.offsets[1]};
  raw.count = 3;
  MessageFile file = loaded(raw);
  EXPECT_EQ(file.text(0), "bbb");
  EXPECT_EQ(file.text(1), "aa");
  EXPECT_EQ(file.text(2), "bbb");
}

TEST(MessageFile, ZeroByteEndsTheTextButNotTheRecord) {
  // text stops at the zero byte, while record keeps all five stored bytes.
  MessageFile file = loaded(rawFileOf({std::string("ab\0cd", 5)}));
  EXPECT_EQ(file.text(0), "ab");
  EXPECT_EQ(file.record(0), std::string("ab\0cd", 5));
}

TEST(MessageFile, BytesAfterTheTextBlockAreIgnored) {
  std::vector<std::uint8_t> bytes = rawFileOf({"x"}).bytes();
  bytes.insert(bytes.end(), {1, 2, 3});
  MessageFileLoad load = MessageFile::fromBytes(bytes);
  ASSERT_TRUE(load.file.has_value());
  EXPECT_EQ(load.file->text(0), "x");
}

// The size is the count divided by 8, rounded up: 9 messages need 2 bytes, 17 need 3, and none
// need 0.
TEST(ReadFlags, SizeIsOneBitPerMessageRoundedUp) {
  for (auto [count, size] :
       {std::pair{0u, 0u}, {1u, 1u}, {8u, 1u}, {9u, 2u}, {16u, 2u}, {17u, 3u}}) {
    EXPECT_EQ(readFlagByteCount(count), size) << count;
  }
  for (auto [count, size] : {std::pair{0u, 0u}, {8u, 1u}, {9u, 2u}}) {
    // A loaded file reports the same size for its own count.
    EXPECT_EQ(loaded(rawFileOf(std::vector<std::string>(count, "m"))).readFlagBytes(), size);
  }
}

TEST(ReadFlags, MessageIsItsBitLeastSignificantFirst) {
  std::vector<std::uint8_t> flags(2, 0);
  markMessageRead(flags, 0);
  markMessageRead(flags, 9);
  markMessageRead(flags, 7);
  // Message n is bit n mod 8 of byte n / 8: messages 0 and 7 set bits 0 and 7 of the first byte,
  // giving 0x81, and message 9 sets bit 1 of the second, giving 0x02.
  EXPECT_EQ(flags, (std::vector<std::uint8_t>{0x81, 0x02}));
  EXPECT_TRUE(isMessageRead(flags, 9));
  EXPECT_FALSE(isMessageRead(flags, 8));
  // A message past the flags neither grows the vector nor reads as set.
  markMessageRead(flags, 16);  // past the flags: ignored
  EXPECT_FALSE(isMessageRead(flags, 16));
  EXPECT_EQ(flags.size(), 2u);
}

struct DamagedCase {
  const char* name;
  void (*damage)(RawMessageFile&);
};

class DamagedHeader : public ::testing::TestWithParam<DamagedCase> {};

// Every kind of damage must fail the same way from bytes and from disk.
TEST_P(DamagedHeader, IsErrorThirteen) {
  RawMessageFile raw = rawFileOf({"one", "two"});
  GetParam().damage(raw);
  EXPECT_EQ(MessageFile::fromBytes(raw.bytes()).error, MessageFileError::Unreadable);
  EXPECT_FALSE(MessageFile::fromBytes(raw.bytes()).file.has_value());
  TempFile temp;
  temp.write(raw.bytes());
  MessageFileLoad load = MessageFile::load(temp.path());
  EXPECT_FALSE(load.file.has_value());
  EXPECT_EQ(int(load.error), 13);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHeader,
    ::testing::Values(DamagedCase{"WrongMagic", [](RawMessageFile& f) { f.magic = "MMSH"; }},
                      DamagedCase{"WrongVersion", [](RawMessageFile& f) { f.version = 101; }},
                      DamagedCase{"ShortHeader",
                                  [](RawMessageFile& f) {
                                    // A two-byte magic with nothing after it, so the file ends
                                    // inside the header.
                                    f.magic = "MM";
                                    f.count = 0;
                                    f.blockSize = 0;
                                    f.offsets.clear();
                                    f.block.clear();
                                  }},
                      DamagedCase{"CountPastFile", [](RawMessageFile& f) { f.count = 3; }},
                      DamagedCase{"AbsurdCount", [](RawMessageFile& f) { f.count = 0xFFFFFFFF; }},
                      DamagedCase{"BlockPastFile", [](RawMessageFile& f) { f.blockSize += 1; }},
                      DamagedCase{"AbsurdBlock",
                                  [](RawMessageFile& f) { f.blockSize = 0xFFFFFFFF; }},
                      DamagedCase{"TruncatedBlock", [](RawMessageFile& f) { f.block.pop_back(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageFile, ShortHeaderIsErrorThirteen) {
  // Every length shorter than the fixed header, down to an empty file, is rejected.
  for (std::size_t size = 0; size < kMessageHeaderSize; ++size) {
    std::vector<std::uint8_t> bytes = rawFileOf({}).bytes();
    bytes.resize(size);
    EXPECT_EQ(MessageFile::fromBytes(bytes).error, MessageFileError::Unreadable) << size;
  }
}

struct BadRecordCase {
  const char* name;
  std::uint32_t offset;
  std::uint32_t length;
};

class BadRecord : public ::testing::TestWithParam<BadRecordCase> {};

// Offsets and lengths are only read when a message is asked for; a bad one gives no text
// and never a read outside the block.
TEST_P(BadRecord, GivesNoText) {
  RawMessageFile raw;
  raw.count = 2;
  // The block is a length of 2, two stored bytes, then a four-byte length field at 6, ten bytes in
  // all; the case supplies message 1's offset and that length.
  raw.offsets = {0, GetParam().offset};
  testing::putU32(raw.block, 2);
  raw.block.insert(raw.block.end(), {0x9E, 0x9D});  // "ab"
  testing::putU32(raw.block, GetParam().length);
  raw.blockSize = std::uint32_t(raw.block.size());
  MessageFile file = loaded(raw);
  EXPECT_EQ(file.text(0), "ab");
  EXPECT_EQ(file.text(1), std::nullopt);
  EXPECT_EQ(file.record(1), std::nullopt);
}

// Worked against the 10-byte block: 100 lies past it, 8 leaves only two bytes for a length field,
// 10 is its very end, and offset 6 with length 1 needs byte 10, one past the end. The huge offset
// and length must still give no text.
INSTANTIATE_TEST_SUITE_P(Cases, BadRecord,
                         ::testing::Values(BadRecordCase{"OffsetPastBlock", 100, 0},
                                           BadRecordCase{"LengthFieldCut", 8, 0},
                                           BadRecordCase{"OffsetAtEnd", 10, 0},
                                           BadRecordCase{"HugeOffset", 0xFFFFFFFE, 0},
                                           BadRecordCase{"LengthPastBlock", 6, 1},
                                           BadRecordCase{"HugeLength", 6, 0xFFFFFFFF}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty file loads with count 0, no flag bytes and no message 0.
TEST(MessageFile, EmptyFileHasNoMessagesAndNoFlags) {
  MessageFile file = loaded(rawFileOf({}));
  EXPECT_EQ(file.count(), 0u);
  EXPECT_EQ(file.readFlagBytes(), 0u);
  EXPECT_EQ(file.text(0), std::nullopt);
}

}  // namespace
}  // namespace morvanta
