#pragma once

namespace morvanta {

struct Engine;

// Loads "msg.dat" from where the scenario data lives (the disc is checked first when it
// lives there). Reports errors 10 and 13; after a failure no message data remains. The
// read-message flags are left alone: start-up sizes them to the file once it is in.
bool loadMessages(Engine& engine);

}  // namespace morvanta
