#pragma once

#include <filesystem>

namespace morvanta {

struct Engine;
class StartupTrace;

// Everything before the main loop, in the order the games rely on. False when start-up
// ended early (its error has been reported); the main loop must not run then. `trace`
// (optional) hears each stage as it is done.
bool startEngine(Engine& engine, const std::filesystem::path& gameDir,
                 StartupTrace* trace = nullptr);

}  // namespace morvanta
