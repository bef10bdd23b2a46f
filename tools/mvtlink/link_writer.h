#pragma once
// Writes link files ("GLNK") that the engine's reader accepts: header, the index sorted
// the way lookups search it, then the bodies in index order.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace morvanta::mvtlink {

inline constexpr std::uint16_t kWrittenVersion = 100;
inline constexpr std::size_t kMaxNameBytes = 255;

struct MemberInfo {
  std::string name;  // CP932 bytes
  std::uint64_t size = 0;
};

// Header and index, and where each body goes.
struct LinkLayout {
  std::vector<std::uint8_t> head;      // header followed by the index
  std::vector<std::size_t> order;      // member numbers in index (and body) order
  std::vector<std::uint32_t> offsets;  // body offset of each member, by member number
};

// The layout, or what makes the members unstorable: an empty name or one over 255 bytes,
// a zero byte in a name, two names equal ignoring case, more than 4 GiB in all.
std::variant<LinkLayout, std::string> layoutLinkFile(std::span<const MemberInfo> members);

struct MemberBytes {
  std::string name;  // CP932 bytes
  std::vector<std::uint8_t> bytes;
};

// A whole link file in memory.
std::variant<std::vector<std::uint8_t>, std::string> buildLinkFile(
    std::span<const MemberBytes> members);

struct MemberFile {
  std::string name;  // CP932 bytes
  std::filesystem::path source;
};

// Streams the files into `out`; an error text when something cannot be read or written.
std::optional<std::string> writeLinkFile(const std::filesystem::path& out,
                                         std::span<const MemberFile> members);

}  // namespace morvanta::mvtlink
