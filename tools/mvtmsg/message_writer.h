#pragma once
// Writes msg.dat: the messages in number order, each record right after the previous one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morvanta::mvtmsg {

// The file's bytes; nullopt when the text block would not fit the format's 32-bit sizes.
std::optional<std::vector<std::uint8_t>> encodeMessageFile(std::span<const std::string> messages);

}  // namespace morvanta::mvtmsg
