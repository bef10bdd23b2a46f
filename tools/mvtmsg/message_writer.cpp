/*
 * Lays out msg.dat: magic, a 16-bit version, the message count, the text-block size and a table of
 * offsets, then each message as a 32-bit length and its bytes passed through complementBytes. All
 * integers are little-endian.
 */
#include "tools/mvtmsg/message_writer.h"

#include <limits>

#include "formats/message_file.h"

namespace morvanta::mvtmsg {
namespace {

void putU32(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(value >> shift));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeMessageFile(std::span<const std::string> messages) {
  constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t blockSize = 0;
  // Each record is a 4-byte length plus its bytes; e.g. "ab" and "" give 6 + 4 = 10.
  for (const std::string& message : messages) blockSize += 4 + message.size();
  if (messages.size() > kLimit || blockSize > kLimit) return std::nullopt;

  std::vector<std::uint8_t> out(std::begin(kMessageFileMagic), std::end(kMessageFileMagic));
  out.push_back(std::uint8_t(kMessageFileVersion));
  out.push_back(std::uint8_t(kMessageFileVersion >> 8));
  putU32(out, messages.size());
  putU32(out, blockSize);
  std::uint64_t offset = 0;
  for (const std::string& message : messages) {
    // Offsets count from the start of the text block: 0 and 6 in that example.
    putU32(out, offset);
    offset += 4 + message.size();
  }
  for (const std::string& message : messages) {
    putU32(out, message.size());
    for (const char c : complementBytes(message)) out.push_back(static_cast<std::uint8_t>(c));
  }
  return out;
}

}  // namespace morvanta::mvtmsg
