#pragma once

#include <filesystem>

namespace morvanta {

struct Engine;

// Everything before the main loop, in the order the games rely on. False when start-up
// ended early (its error has been reported); the main loop must not run then.
bool startEngine(Engine& engine, const std::filesystem::path& gameDir);

}  // namespace morvanta
