#pragma once

#include <filesystem>

namespace morvanta {

struct Engine;

// Everything before the main loop, in the order the games rely on. False when start-up
// ended early (its error has been reported); the main loop must not run then.
bool startEngine(Engine& engine, const std::filesystem::path& gameDir);

// The process exit status once the engine has ended: 1 when start-up failed or the engine
// closed because of an error (a box before the window was shown, a disc given up on),
// else 0.
int engineExitStatus(const Engine& engine, bool started);

}  // namespace morvanta
