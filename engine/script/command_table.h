#pragma once

#include <array>
#include <cstdint>

#include "engine/script/operands.h"

namespace morvanta {

struct Engine;

// What a command routine gets: the engine, the reader positioned after the command
// number, and where the command started (for the unknown-command report).
struct CommandCall {
  Engine& engine;
  OperandReader& in;
  std::uint32_t offset;
  std::uint32_t number;
};

using CommandRoutine = void (*)(CommandCall&);
using CommandTable = std::array<CommandRoutine, 256>;

// The immutable table of routines by command number; unassigned numbers report an
// unknown command.
const CommandTable& commandTable();

void unknownCommand(CommandCall& call);

// Each family binds its routines into the table.
void bindFlowCommands(CommandTable& table);
void bindVariableCommands(CommandTable& table);
void bindTextCommands(CommandTable& table);
void bindInputCommands(CommandTable& table);
void bindSystemCommands(CommandTable& table);
void bindGraphicsCommands(CommandTable& table);
void bindMessageCommands(CommandTable& table);
void bindSoundCommands(CommandTable& table);
void bindSaveCommands(CommandTable& table);
void bindMenuCommands(CommandTable& table);

}  // namespace morvanta
