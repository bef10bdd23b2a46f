// The headless runner's script parser on arbitrary text: it either gives commands whose
// arguments the runner can use as they are, or an error that names a line.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runner/runner_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  const ParsedScript parsed =
      parseRunnerScript(std::string(reinterpret_cast<const char*>(data), size));
  if (!parsed.error.empty()) {
    if (parsed.error.find(": ") == std::string::npos) std::abort();
    return 0;
  }
  // What the runner relies on without checking again.
  for (const ScriptCommand& cmd : parsed.commands) {
    using Kind = ScriptCommand::Kind;
    switch (cmd.kind) {
      case Kind::Click:
      case Kind::RightClick:
      case Kind::Press:
      case Kind::Release:
      case Kind::Move:
        if (cmd.numbers.size() != 2) std::abort();
        break;
      case Kind::WaitMs:
      case Kind::Menu:
        if (cmd.numbers.size() != 1) std::abort();
        break;
      case Kind::Key:
        if (cmd.args.size() != 2 || !keyCodeFromName(cmd.args[0])) std::abort();
        break;
      case Kind::Dialog:
        if (cmd.args.empty()) std::abort();
        if ((cmd.args[0] == "select" || cmd.args[0] == "text") && cmd.numbers.size() != 1) {
          std::abort();
        }
        if (cmd.args[0] == "slider" && cmd.numbers.size() != 2) std::abort();
        break;
      default:
        break;
    }
  }
  return 0;
}
