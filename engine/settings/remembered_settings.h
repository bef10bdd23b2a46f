#pragma once
// The menu settings a scenario remembers before it changes them for a scene, and puts
// back afterwards (and when the game returns to the title, loads a game or closes).

namespace morvanta {

struct Engine;

// Bits of `groups`: 1 music, 2 voice, 4 sound effects, 8 message speed, 16 skip mode,
// 32 image effects.
void rememberMenuSettings(Engine& engine, int groups);
// The remembered switches are set at once; a remembered radio choice is posted as its menu
// command, so it takes effect (and is written) when the main loop handles it.
void restoreRememberedSettings(Engine& engine);

}  // namespace morvanta
