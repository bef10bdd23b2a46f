#pragma once

namespace morvanta {

struct Engine;

// Runs exactly one scenario command; at the end of the code the game restarts.
void stepInterpreter(Engine& engine);

}  // namespace morvanta
