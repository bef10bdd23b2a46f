#pragma once

namespace morvanta {

struct Engine;

// Loads "msg.dat" from where the scenario data lives (the disc is checked first when it
// lives there) and sizes the read-message flags to it. Reports errors 10 and 13; after a
// failure no message data remains.
bool loadMessages(Engine& engine);

}  // namespace morvanta
