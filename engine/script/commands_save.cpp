// The save and load dialogs and the name-input dialogs, opened by the scenario.

#include "engine/dialogs/name_input_dialog.h"
#include "engine/saves/game_save.h"
#include "engine/saves/load_from_menu.h"
#include "engine/saves/resume_after_load.h"
#include "engine/saves/system_save.h"
#include "engine/script/command_table.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

void saveDialog(CommandCall& call) {
  openSaveLoadDialog(call.engine, SaveLoadMode::Save);
  // A game saved here resumes after this command with 1 in the same variable.
  call.engine.vars.setInt(0, 0);
}

void loadDialog(CommandCall& call) {
  // Unlike the menu's Load, the remembered menu settings stay as they are.
  if (loadThroughDialog(call.engine)) resumeAfterLoad(call.engine);
}

// The name variables outlive the game when they lie in the persistent string range.
void persistNames(Engine& engine, std::initializer_list<int> strVars) {
  const int first = engine.vars.firstPersistentStr;
  if (first < 1) return;
  for (int index : strVars) {
    if (index >= first) persistStrVar(engine, index);
  }
}

int strVarOperand(CommandCall& call) {
  return call.in.varIndex() & 0xFF;
}

void inputName(CommandCall& call) {
  const int index = strVarOperand(call);
  const int maxLength = call.in.value();
  openNameInputDialog(call.engine, {{index, maxLength}});
  persistNames(call.engine, {index});
}

void inputFullName(CommandCall& call) {
  const int first = strVarOperand(call);
  const int second = strVarOperand(call);
  const int maxFirst = call.in.value();
  const int maxSecond = call.in.value();
  openNameInputDialog(call.engine, {{first, maxFirst}, {second, maxSecond}});
  persistNames(call.engine, {first, second});
}

}  // namespace

void bindSaveCommands(CommandTable& table) {
  table[53] = &saveDialog;
  table[54] = &loadDialog;
  table[55] = &inputName;
  table[56] = &inputFullName;
}

}  // namespace morvanta
