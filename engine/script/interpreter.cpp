#include "engine/script/interpreter.h"

#include "engine/script/command_table.h"
#include "engine/state/engine.h"

namespace morvanta {

void stepInterpreter(Engine& engine) {
  Scenario& scenario = engine.scenario;
  // A position past the end only comes from a damaged jump; it ends the code the same way.
  if (scenario.position >= scenario.code.size()) {
    setRunState(engine, RunState::Restart);
    return;
  }
  OperandReader in(scenario, engine.vars);
  const std::uint32_t offset = scenario.position;
  const std::uint16_t number = in.u16();
  CommandCall call{engine, in, offset, number};
  if (number >= 256) {
    unknownCommand(call);
    return;
  }
  commandTable()[number](call);
}

}  // namespace morvanta
