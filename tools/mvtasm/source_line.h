#pragma once
// Splits one source line into labels, a command or directive name and its operands.
// Operands are left as text; what they mean depends on the command.

#include <string>
#include <string_view>
#include <vector>

#include "tools/mvtasm/parsed.h"

namespace morvanta::mvtasm {

struct SourceLine {
  std::vector<std::string> labels;
  std::string mnemonic;  // empty when the line holds only labels, a comment or nothing
  std::vector<std::string> operands;
};

Parsed<SourceLine> parseSourceLine(std::string_view line);

bool isLabelName(std::string_view text);

}  // namespace morvanta::mvtasm
