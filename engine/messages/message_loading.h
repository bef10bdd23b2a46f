#pragma once

#include <cstdint>
#include <string>

namespace morvanta {

struct Engine;

// Loads "msg.dat" from where the scenario data lives (the disc is checked first when it
// lives there). Reports errors 10 and 13; after a failure no message data remains. The
// read-message flags are left alone: start-up sizes them to the file once it is in.
bool loadMessages(Engine& engine);

// Message `number` as the window shows it (CP932): a number the file does not hold shows an
// empty message, and standard error names the number, once.
std::string messageText(Engine& engine, std::uint32_t number);

}  // namespace morvanta
