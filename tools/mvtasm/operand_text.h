#pragma once
// Source text for decoded operands, the inverse of operand_encoding.

#include <cstdint>
#include <map>
#include <string>

#include "formats/command_catalogue.h"
#include "tools/mvtasm/scenario_decoder.h"

namespace morvanta::mvtasm {

// Code offsets that got a label, with the label's name.
using LabelNames = std::map<std::uint32_t, std::string>;

std::string labelName(std::uint32_t offset);  // L_0000001a

std::string formatOperand(const DecodedOperand& operand, const CommandInfo& command,
                          const LabelNames& labels);

}  // namespace morvanta::mvtasm
