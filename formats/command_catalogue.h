#pragma once
// Names and operand layouts of the 256 scenario command numbers. The engine binds its
// routines by number; the assembler and disassembler read names and operands from here,
// so both always agree on the encoding.

#include <cstdint>
#include <optional>
#include <string_view>

namespace morvanta {

// One letter per operand, in reading order:
//   V value operand, S string operand, R variable operand (kind byte + index),
//   B raw byte, A raw 32-bit jump target, N raw 32-bit message number.
// "byte of V" and "byte of R" operands are encoded like V and R; only the routine narrows them.
// The words that go with an entry are the command reference's (`mvtasm reference`): written
// from what the command's routine does, so they live beside the encoding they describe.
struct CommandInfo {
  std::uint16_t number;
  std::string_view name;      // empty for unassigned numbers
  std::string_view operands;  // letters as above
  // One name per letter, separated by ", ", as the description calls them.
  std::string_view operandNames = {};
  // What the command does, one sentence.
  std::string_view description = {};
  // The run state it leaves the interpreter in and what ends it; empty when it finishes in
  // the step that runs it.
  std::string_view waits = {};
};

constexpr int kCommandCount = 256;

// The entry for number n (0..255); unassigned numbers have an empty name.
const CommandInfo& commandInfo(int n);

// The lowest number with this name (names are case-sensitive), if any.
std::optional<std::uint16_t> commandByName(std::string_view name);

// True when another, lower number carries the same name (92 `Jump`, 85/91/93 `Nop`).
bool isSharedName(int n);

}  // namespace morvanta
