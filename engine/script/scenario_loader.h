#pragma once

#include <string>

namespace morvanta {

struct Engine;

// Replaces the running code by the scenario file `name` (CP932) and starts it at offset
// 0. On failure the error is reported (9: cannot open, 12: not a readable scenario) and
// the code area stays empty.
bool loadScenarioFile(Engine& engine, const std::string& name);

}  // namespace morvanta
