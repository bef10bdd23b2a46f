#pragma once
// A numbered game save ("Save01.dat" and up) as bytes: the snapshot of one game in
// progress with the player's comment and the time it was made.
//
// Layout (little-endian, fields back to back): "MSVD", u16 version 201, a 58-byte comment
// padded with zeros (a full one has no terminator), u16 year, month, day, hour, minute,
// second, then the scenario name, i32 code position, and the background, left, right,
// centre and music names (each a length byte and that many bytes), then the 1001 integer
// variables and the 21 whole 256-byte string buffers.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/variables.h"

namespace morvanta {

constexpr std::size_t kSaveCommentSize = 58;
// A name's length travels in one byte.
constexpr std::size_t kSaveNameLimit = 255;

struct SaveTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
};

// What the save/load list shows of a save.
struct SaveHeading {
  std::string comment;  // CP932, up to the first zero of the field
  SaveTime time;
};

struct GameSaveRecord {
  SaveHeading heading;
  std::string scenarioName;
  std::int32_t position = 0;
  std::string backgroundName;
  std::string leftName;
  std::string rightName;
  std::string centreName;
  std::string musicName;
  std::array<std::int32_t, kIntVarCount> ints{};
  std::array<TextBuffer, kStrVarCount> strs{};
};

// The file's bytes; nullopt when a name is longer than its length byte can say. A comment
// longer than its field keeps its first 58 bytes.
std::optional<std::vector<std::uint8_t>> encodeGameSave(const GameSaveRecord& save);
// Every field, or nullopt for a file that is not a whole save of a known version.
std::optional<GameSaveRecord> decodeGameSave(std::span<const std::uint8_t> bytes);
// Only the comment and the time, which is all a slot's description reads.
std::optional<SaveHeading> decodeSaveHeading(std::span<const std::uint8_t> bytes);

// "2003/07/09 05:04:03　abc": the date, time and comment as the slot list shows them.
std::string slotListText(const SaveHeading& heading);

}  // namespace morvanta
