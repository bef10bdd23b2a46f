#pragma once
// Scenario assembler and disassembler: text source <-> MSRC scenario bytes.
// Disassembling any byte sequence and assembling the result gives the same bytes back.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta::mvtasm {

struct AssembleResult {
  std::vector<std::uint8_t> bytes;  // the whole file; empty when there are errors
  std::vector<std::string> errors;  // "FILE:LINE: message", in line order
  bool ok() const { return errors.empty(); }
};

// Never throws; every problem in the source becomes an entry in `errors`.
AssembleResult assemble(std::string_view source, std::string_view fileName);

// `sourceName` only goes into the leading comment; leave it empty to omit it.
std::string disassemble(std::span<const std::uint8_t> file, std::string_view sourceName = {});

}  // namespace morvanta::mvtasm
