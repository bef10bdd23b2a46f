#pragma once
// A scenario file read command by command, as the interpreter would step through it from
// its start, for the checks that look at what the commands name.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morvanta::mvtcheck {

struct WalkedOperand {
  char letter = 0;
  bool literal = false;     // a V with a number, an S with its text; not a variable
  std::int64_t number = 0;  // V literal, B, A, N
  std::string text;         // S literal, CP932
};

struct WalkedCommand {
  std::size_t fileOffset = 0;  // of the command's number, from the start of the file
  std::uint16_t number = 0;
  std::vector<WalkedOperand> operands;
};

struct ScenarioWalk {
  std::vector<WalkedCommand> commands;
  // Where the walk stopped early and why: an unknown command, operands cut short.
  std::optional<std::size_t> stopOffset;
  std::string stopReason;
};

// Nullopt when the bytes are no scenario file (no "MSRC" header, a version above 200).
std::optional<ScenarioWalk> walkScenario(std::span<const std::uint8_t> file);

}  // namespace morvanta::mvtcheck
