// Queries of the clock, the mouse and the keys.

#include "engine/script/command_table.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

void getTime(CommandCall& call) {
  Engine& engine = call.engine;
  // The millisecond clock is truncated to 32 bits and stored in integer variable 0, where each
  // query in this file leaves its answer.
  engine.vars.setInt(0, std::int32_t(engine.platform.clock().milliseconds()));
}

void mouseInRect(CommandCall& call) {
  // Held in 64 bits so that x + width and y + height cannot overflow for large 32-bit operands.
  const std::int64_t x = call.in.value();
  const std::int64_t y = call.in.value();
  const std::int64_t width = call.in.value();
  const std::int64_t height = call.in.value();
  const Point cursor = call.engine.platform.mainWindow().cursorPosition();
  // Left and top edges count as inside, right and bottom do not: x 10 with width 5 covers 10 to
  // 14.
  const bool inside =
      x <= cursor.x && cursor.x < x + width && y <= cursor.y && cursor.y < y + height;
  call.engine.vars.setInt(0, inside ? 1 : 0);
}

void getKey(CommandCall& call) {
  const std::int32_t key = call.in.value();
  call.engine.vars.setInt(0, call.engine.keys.query(key, true));
}

void clearKeys(CommandCall& call) {
  call.engine.keys.clear();
}

}  // namespace

void bindInputCommands(CommandTable& table) {
  table[61] = &getTime;
  table[62] = &mouseInRect;
  table[63] = &getKey;
  table[90] = &clearKeys;
}

}  // namespace morvanta
