/*
 * Builds the table that maps each of the 256 command numbers to its routine. Every entry starts as
 * the unknown-command reporter, four numbers become no-ops, and then each family binds its own
 * numbers.
 */
#include "engine/script/command_table.h"

#include "engine/state/error_report.h"

namespace morvanta {
namespace {

void nop(CommandCall&) {}

CommandTable buildTable() {
  CommandTable table;
  table.fill(&unknownCommand);
  for (int n : {84, 85, 91, 93}) table[std::size_t(n)] = &nop;
  bindFlowCommands(table);
  bindVariableCommands(table);
  bindTextCommands(table);
  bindInputCommands(table);
  bindSystemCommands(table);
  bindGraphicsCommands(table);
  bindMessageCommands(table);
  bindSoundCommands(table);
  bindSaveCommands(table);
  bindMenuCommands(table);
  return table;
}

}  // namespace

void unknownCommand(CommandCall& call) {
  reportError(call.engine, ErrorCode::UnknownCommand, call.offset, call.number);
}

const CommandTable& commandTable() {
  // Built on first use; a static local is initialised only once.
  static const CommandTable table = buildTable();
  return table;
}

}  // namespace morvanta
