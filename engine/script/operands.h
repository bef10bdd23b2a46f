#pragma once
// Readers of the operands that follow a command number. They never fail: bytes past the
// end of the code read as zero and leave the position at the end, so a damaged file can
// neither read outside the code area nor wrap the position back into it.

#include <cstdint>
#include <span>
#include <string>

#include "formats/variables.h"

namespace morvanta {

struct Scenario;

class OperandReader {
 public:
  OperandReader(Scenario& scenario, const Variables& vars) : scenario_(scenario), vars_(vars) {}

  // Value operand: a literal, or the integer variable it names (kind 2).
  std::int32_t value();
  // String operand into `buffer`: a literal (kind 1, cut to the buffer) or a copy of a
  // string variable (kind 2); any other kind leaves the buffer as it was.
  void string(std::span<char> buffer);
  // The same into a fresh buffer: the text as a command keeps it (empty for other kinds).
  std::string text();
  // Variable operand: the index it names, or -1 when its kind names none.
  std::int32_t varIndex();
  // Raw fields with no kind byte.
  std::uint8_t byte();
  std::uint32_t u32();
  std::uint16_t u16();

 private:
  // Copies `out.size()` bytes at the position (zeros past the end) and moves past them.
  void take(std::span<std::uint8_t> out);
  void advance(std::uint64_t count);

  Scenario& scenario_;
  const Variables& vars_;
};

}  // namespace morvanta
