// Header settings and raw data: .version .magic .noheader .byte .word .dword .ascii

#include <string_view>

#include "tools/mvtasm/assembly_state.h"
#include "tools/mvtasm/byte_io.h"
#include "tools/mvtasm/numbers.h"
#include "tools/mvtasm/scenario_format.h"
#include "tools/mvtasm/text_join.h"
#include "tools/mvtasm/text_literal.h"

namespace morvanta::mvtasm {
namespace {

// Reports a wrong count as, for example, ".magic takes 1 operand, got 2" or ".noheader takes 0
// operands, got 1", and tells the caller to stop.
bool expectOperandCount(const SourceLine& line, std::size_t count, int lineNumber,
                        AssemblyState& state) {
  if (line.operands.size() == count) return true;
  state.error(lineNumber,
              join({line.mnemonic, " takes ", std::to_string(count), " operand",
                    (count == 1 ? "" : "s"), ", got ", std::to_string(line.operands.size())}));
  return false;
}

bool expectSomeOperands(const SourceLine& line, int lineNumber, AssemblyState& state) {
  if (!line.operands.empty()) return true;
  state.error(lineNumber, join({line.mnemonic, " needs at least one operand"}));
  return false;
}

void versionDirective(const SourceLine& line, int lineNumber, AssemblyState& state) {
  if (!expectOperandCount(line, 1, lineNumber, state)) return;
  // A repeated .version is refused before its operand is parsed, which keeps the first value and
  // names its line.
  if (state.version) {
    state.error(lineNumber, join({"duplicate .version (first on line ",
                                  std::to_string(state.version->line), ")"}));
    return;
  }
  auto value = parseIntegerIn(line.operands[0], 0, 0xFFFF, "a version");
  if (!value.ok()) return state.error(lineNumber, value.error());
  state.version =
      HeaderSetting<std::uint16_t>{static_cast<std::uint16_t>(value.value()), lineNumber};
}

void magicDirective(const SourceLine& line, int lineNumber, AssemblyState& state) {
  if (!expectOperandCount(line, 1, lineNumber, state)) return;
  if (state.magic) {
    state.error(lineNumber,
                join({"duplicate .magic (first on line ", std::to_string(state.magic->line), ")"}));
    return;
  }
  auto text = decodeTextLiteral(line.operands[0]);
  if (!text.ok()) return state.error(lineNumber, text.error());
  // The length is checked on the decoded bytes, not on the literal's spelling.
  if (text.value().size() != kMagicSize) {
    return state.error(lineNumber, join({".magic must be exactly 4 bytes, got ",
                                         std::to_string(text.value().size())}));
  }
  state.magic = HeaderSetting<std::string>{text.value(), lineNumber};
}

void noHeaderDirective(const SourceLine& line, int lineNumber, AssemblyState& state) {
  if (!expectOperandCount(line, 0, lineNumber, state)) return;
  if (state.noHeaderLine) return state.error(lineNumber, "duplicate .noheader");
  // Only the line is kept; checkHeaderSettings later compares it with .version and .magic,
  // whichever comes first.
  state.noHeaderLine = lineNumber;
}

// .byte / .word / .dword: a list of numbers, each stored in `width` bytes.
void dataDirective(const SourceLine& line, int lineNumber, AssemblyState& state, int width,
                   std::int64_t min, std::int64_t max) {
  if (!expectSomeOperands(line, lineNumber, state)) return;
  // The field name is the mnemonic without its dot, so .word reports "a word".
  std::string what = join({"a ", std::string_view(line.mnemonic).substr(1)});
  for (const std::string& operand : line.operands) {
    auto value = parseIntegerIn(operand, min, max, what);
    // A bad operand is reported and skipped while the rest are still encoded, so one line can
    // report several errors.
    if (!value.ok()) {
      state.error(lineNumber, value.error());
      continue;
    }
    // Negative values keep their two's-complement bits: `.dword -1` passes the range check and
    // emits ff ff ff ff, while `.dword 0x100000000` is out of range.
    auto bits = static_cast<std::uint32_t>(value.value());
    for (int i = 0; i < width; ++i)
      state.code.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
}

void asciiDirective(const SourceLine& line, int lineNumber, AssemblyState& state) {
  if (!expectOperandCount(line, 1, lineNumber, state)) return;
  auto text = decodeTextLiteral(line.operands[0]);
  if (!text.ok()) return state.error(lineNumber, text.error());
  // The decoded bytes are appended as they are, with no terminator added.
  state.code.insert(state.code.end(), text.value().begin(), text.value().end());
}

}  // namespace

void assembleDirective(const SourceLine& line, int lineNumber, AssemblyState& state) {
  const std::string& name = line.mnemonic;
  // Names are matched exactly, dot included. Each data directive passes its width and range, and
  // .dword accepts both signed and unsigned 32-bit values.
  if (name == ".version") return versionDirective(line, lineNumber, state);
  if (name == ".magic") return magicDirective(line, lineNumber, state);
  if (name == ".noheader") return noHeaderDirective(line, lineNumber, state);
  if (name == ".byte") return dataDirective(line, lineNumber, state, 1, 0, 0xFF);
  if (name == ".word") return dataDirective(line, lineNumber, state, 2, 0, 0xFFFF);
  if (name == ".dword") return dataDirective(line, lineNumber, state, 4, kI32Min, kU32Max);
  if (name == ".ascii") return asciiDirective(line, lineNumber, state);
  // Anything else starting with a dot is an unknown directive.
  state.error(lineNumber, join({"unknown directive '", name, "'"}));
}

}  // namespace morvanta::mvtasm
