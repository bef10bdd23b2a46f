#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvanta {

struct Engine;

// Replaces the running code by the scenario file `name` (CP932) and starts it at offset
// 0. On failure the error is reported (9: cannot open, 12: not a readable scenario) and
// the code area stays empty.
bool loadScenarioFile(Engine& engine, const std::string& name);

// The code area of the scenario file `name`, read without touching the running one and
// without reporting anything; nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> readScenarioCode(const Engine& engine,
                                                          const std::string& name);

}  // namespace morvanta
