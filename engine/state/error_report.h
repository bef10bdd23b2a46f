#pragma once

#include <cstdint>
#include <string>

namespace morvanta {

struct Engine;

constexpr std::uint32_t kErrorUnknownCommand = 0x10000001;

// The CP932 message of an error number, as shown in the box; empty for numbers without
// a text. `detail` fills the second %s of the messages that name a file or code;
// `offset` and `code` belong to the unknown-command message.
std::string errorMessage(const Engine& engine, std::uint32_t number, std::uint32_t offset = 0,
                         std::uint32_t code = 0);

// Shows the numbered message and halts the engine; while the main window is hidden the
// program then closes quietly. Callers that treat the error as harmless put the run state
// back and clear the halt code themselves.
void reportError(Engine& engine, std::uint32_t number, std::uint32_t offset = 0,
                 std::uint32_t code = 0);

// The same, after putting `detail` (CP932) into the error detail text.
void reportError(Engine& engine, std::uint32_t number, const std::string& detail);

}  // namespace morvanta
