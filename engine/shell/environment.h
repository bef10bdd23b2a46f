#pragma once

namespace morvanta {

struct Engine;

// Reads [Environment] of morvanta.env: the title and where each kind of data lives.
// Fails after reporting error 5 (a location that is neither "I" nor "C") or 2 (data on
// disc but no drive to find it in).
bool readEnvironment(Engine& engine);

}  // namespace morvanta
