#pragma once
// What the assembler has gathered so far while it walks the source line by line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/mvtasm/source_line.h"

namespace morvanta::mvtasm {

struct Diagnostic {
  int line;
  std::string message;
};

// Remembers the line of a header directive so conflicts can point at both.
template <typename T>
struct HeaderSetting {
  T value;
  int line;
};

struct LabelReference {
  std::size_t position;  // of the four placeholder bytes in `code`
  std::string name;
  int line;
};

struct AssemblyState {
  std::vector<std::uint8_t> code;
  std::map<std::string, std::uint32_t, std::less<>> labels;
  std::vector<LabelReference> references;
  std::optional<HeaderSetting<std::uint16_t>> version;
  std::optional<HeaderSetting<std::string>> magic;
  std::optional<int> noHeaderLine;
  std::vector<Diagnostic> errors;

  void error(int line, std::string message) { errors.push_back({line, std::move(message)}); }
};

// Each handles one non-empty statement and records its problems in state.errors.
void assembleDirective(const SourceLine& line, int lineNumber, AssemblyState& state);
void assembleCommand(const SourceLine& line, int lineNumber, AssemblyState& state);

}  // namespace morvanta::mvtasm
