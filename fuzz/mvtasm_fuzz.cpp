// Any byte sequence must survive disassembly and reassembly unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "tools/mvtasm/mvtasm.h"

// Every byte sequence, valid instructions or not, must come through the disassembler as text the
// assembler accepts and turns back into the same bytes; the two file names only label messages.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  std::string source = morvanta::mvtasm::disassemble(input, "fuzz.msd");
  morvanta::mvtasm::AssembleResult result = morvanta::mvtasm::assemble(source, "fuzz.mvs");
  if (!result.ok()) {
    // The assembler's errors and then the whole generated source go to standard error before the
    // abort, so a crashing input shows which line failed to reassemble.
    for (const std::string& error : result.errors) std::fprintf(stderr, "%s\n", error.c_str());
    std::fprintf(stderr, "--- source ---\n%s", source.c_str());
    std::abort();
  }
  // Both ranges are passed whole, so a length difference fails the check as well as a changed
  // byte.
  if (!std::equal(result.bytes.begin(), result.bytes.end(), input.begin(), input.end())) {
    std::fprintf(stderr, "reassembled bytes differ\n--- source ---\n%s", source.c_str());
    std::abort();
  }
  return 0;
}
