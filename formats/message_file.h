#pragma once
// msg.dat: every text the message window shows, found by message number. The file keeps
// each text byte complemented; `text()` hands out the restored CP932 bytes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta {

inline constexpr std::uint8_t kMessageFileMagic[4] = {'M', 'M', 'S', 'G'};
inline constexpr std::uint16_t kMessageFileVersion = 100;
inline constexpr std::size_t kMessageHeaderSize = 14;

// Why msg.dat could not be had; the engine reports each as an error of its own (with
// "msg.dat" as the detail). The values are those errors' numbers.
enum class MessageFileError {
  CannotOpen = 10,  // the file is missing or unreadable
  Unreadable = 13,  // wrong magic or version, or shorter than its header says
};

struct MessageFileLoad;

class MessageFile {
 public:
  static MessageFileLoad load(const std::filesystem::path& path);
  // The same checks over bytes already in memory; bytes after the text block are ignored.
  static MessageFileLoad fromBytes(std::span<const std::uint8_t> bytes);

  std::uint32_t count() const { return static_cast<std::uint32_t>(offsets_.size()); }

  // The restored text of message `number`, cut at its first zero byte. nullopt when the
  // number is not below count() or its record does not lie wholly inside the text block.
  std::optional<std::string> text(std::uint32_t number) const;
  // The whole restored record, zero bytes included (what an authoring tool must keep).
  std::optional<std::string> record(std::uint32_t number) const;

  // Size of the read-message flags for this file: one bit per message.
  std::size_t readFlagBytes() const;

 private:
  MessageFile(std::vector<std::uint32_t> offsets, std::vector<std::uint8_t> block)
      : offsets_(std::move(offsets)), block_(std::move(block)) {}

  std::vector<std::uint32_t> offsets_;
  std::vector<std::uint8_t> block_;  // records as stored: complemented
};

struct MessageFileLoad {
  std::optional<MessageFile> file;  // set on success
  MessageFileError error = MessageFileError::Unreadable;
};

// ceil(count / 8).
constexpr std::size_t readFlagByteCount(std::uint32_t count) {
  return (std::size_t(count) + 7) / 8;
}

// Message i is bit (i mod 8) of byte (i div 8). Numbers past the flags read as unread
// and are not marked.
bool isMessageRead(std::span<const std::uint8_t> flags, std::uint32_t number);
void markMessageRead(std::span<std::uint8_t> flags, std::uint32_t number);

// Complements every byte: the stored form and the text form of a message map onto each
// other the same way in both directions.
std::string complementBytes(std::string_view bytes);

}  // namespace morvanta
