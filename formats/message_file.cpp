/*
 * Loads msg.dat into an offset table and a text block kept complemented, and restores single
 * records on request. load reads the 14-byte header first to learn the total size and refuses
 * files smaller than that. It then reads exactly that many bytes and hands them to fromBytes,
 * which repeats the checks and copies out the table and block. record checks each offset and
 * length against the block before complementing, and text also cuts at the first zero. The
 * read-flag helpers treat a byte span as a bitset indexed by message number.
 */
#include "formats/message_file.h"

#include <algorithm>
#include <cstring>

#include "common/file.h"

namespace morvanta {
namespace {

std::uint16_t readU16(const std::uint8_t* p) {
  return std::uint16_t(p[0] | (p[1] << 8));
}

std::uint32_t readU32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

struct Header {
  std::uint32_t count = 0;
  std::uint32_t blockSize = 0;
  // Header, offsets and text block together; 64-bit so no count can wrap it.
  std::uint64_t totalSize() const { return kMessageHeaderSize + 4ull * count + blockSize; }
};

std::optional<Header> parseHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kMessageHeaderSize) return std::nullopt;
  if (std::memcmp(bytes.data(), kMessageFileMagic, 4) != 0) return std::nullopt;
  if (readU16(bytes.data() + 4) != kMessageFileVersion) return std::nullopt;
  // Count at offset 6 and block size at offset 10, both u32.
  return Header{readU32(bytes.data() + 6), readU32(bytes.data() + 10)};
}

MessageFileLoad failure(MessageFileError error) {
  return {std::nullopt, error};
}

}  // namespace

MessageFileLoad MessageFile::fromBytes(std::span<const std::uint8_t> bytes) {
  const std::optional<Header> header = parseHeader(bytes);
  // The size check comes before any allocation, so an absurd count costs nothing.
  if (!header || header->totalSize() > bytes.size()) return failure(MessageFileError::Unreadable);
  // The size check above bounds the count, so this table is never larger than the input allows.
  std::vector<std::uint32_t> offsets(header->count);
  const std::uint8_t* table = bytes.data() + kMessageHeaderSize;
  for (std::uint32_t i = 0; i < header->count; ++i) offsets[i] = readU32(table + 4 * i);
  const std::uint8_t* block = table + 4ull * header->count;
  // The block is copied into its own vector, so the returned file does not refer to bytes.
  return {MessageFile(std::move(offsets), {block, block + header->blockSize}),
          MessageFileError::Unreadable};
}

MessageFileLoad MessageFile::load(const std::filesystem::path& path) {
  std::optional<File> file = File::open(path, File::Mode::ReadExisting);
  if (!file) return failure(MessageFileError::CannotOpen);
  const std::optional<std::uint64_t> size = file->size();
  std::vector<std::uint8_t> head(kMessageHeaderSize);
  // A size that cannot be taken and a file shorter than the header both count as unreadable.
  if (!size || file->readAt(0, head) != std::int64_t(head.size())) {
    return failure(MessageFileError::Unreadable);
  }
  const std::optional<Header> header = parseHeader(head);
  if (!header || header->totalSize() > *size) return failure(MessageFileError::Unreadable);
  // Only the bytes the header accounts for are read; anything after them in the file is ignored.
  std::vector<std::uint8_t> bytes(header->totalSize());
  if (file->readAt(0, bytes) != std::int64_t(bytes.size())) {
    return failure(MessageFileError::Unreadable);
  }
  return fromBytes(bytes);
}

std::optional<std::string> MessageFile::record(std::uint32_t number) const {
  if (number >= offsets_.size()) return std::nullopt;
  const std::uint64_t offset = offsets_[number];
  // Offsets come from the file and may point anywhere; the sum is taken in 64 bits, so offset + 4
  // cannot wrap.
  if (offset + 4 > block_.size()) return std::nullopt;
  const std::uint32_t length = readU32(block_.data() + offset);
  // Because offset + 4 <= size here, the subtraction cannot underflow: with a block of 20 bytes
  // and offset 8, the length can be at most 8.
  if (length > block_.size() - offset - 4) return std::nullopt;
  const auto* first = reinterpret_cast<const char*>(block_.data() + offset + 4);
  return complementBytes({first, length});
}

std::optional<std::string> MessageFile::text(std::uint32_t number) const {
  std::optional<std::string> restored = record(number);
  // The engine hands the text on zero-terminated, so a zero inside ends it.
  if (restored) restored->resize(std::min(restored->size(), restored->find('\0')));
  return restored;
}

std::size_t MessageFile::readFlagBytes() const {
  return readFlagByteCount(count());
}

bool isMessageRead(std::span<const std::uint8_t> flags, std::uint32_t number) {
  const std::size_t byte = number / 8;
  // Number 10 reads bit 2 of byte 1; a number beyond the span reads as unread.
  return byte < flags.size() && (flags[byte] >> (number % 8)) & 1;
}

void markMessageRead(std::span<std::uint8_t> flags, std::uint32_t number) {
  const std::size_t byte = number / 8;
  // A number out of range is ignored rather than growing the flags.
  if (byte < flags.size()) flags[byte] = std::uint8_t(flags[byte] | (1u << (number % 8)));
}

std::string complementBytes(std::string_view bytes) {
  std::string out(bytes);
  // Each byte is flipped through unsigned char: 0x00 becomes 0xFF and 0x41 becomes 0xBE.
  for (char& c : out) c = char(~static_cast<unsigned char>(c));
  return out;
}

}  // namespace morvanta
