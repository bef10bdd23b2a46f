#include "engine/shell/auto_mode.h"

#include <algorithm>

#include "engine/shell/comfort_settings.h"
#include "engine/shell/engine_menu.h"
#include "engine/shell/input.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

// While the voice plays on past the delay nothing says when it ends; looking this often is
// as soon as a player would notice, and costs nothing while auto mode is off.
constexpr std::uint32_t kVoiceLookMs = 50;

bool isMessageWait(RunState state) {
  return state == RunState::MessagePageWait || state == RunState::MessagePartWait ||
         state == RunState::MessageInlineWait;
}

struct Pace {
  std::uint32_t baseMs;
  std::uint32_t perCharacterMs;
};

// A reader takes in some eight characters a second; the base is the glance at the picture.
constexpr Pace kPaces[] = {{1500, 150}, {1000, 100}, {500, 60}};

std::uint32_t now(Engine& engine) {
  return engine.platform.clock().milliseconds();
}

}  // namespace

std::uint32_t autoDelayMs(AutoSpeed speed, std::uint32_t pageLength) {
  const Pace& pace = kPaces[std::clamp(int(speed), 0, 2)];
  // A page longer than any window holds is a miscount, not a reason to stand for minutes.
  return pace.baseMs + pace.perCharacterMs * std::min<std::uint32_t>(pageLength, 400);
}

// Typing leaves the cursor after the page's last character; full-width characters are about
// a font height wide, and a line about a font height high.
std::uint32_t pageLength(const MessageWindow& window) {
  const int em = std::max(1, window.fontHeight());
  const Point cursor = window.cursor();
  const int perLine = std::max(1, window.textArea().width() / em);
  return std::uint32_t(std::max(0, cursor.y / em * perLine + cursor.x / em));
}

void setAutoMode(Engine& engine, bool on) {
  ComfortState& comforts = engine.comforts;
  if (comforts.autoOn == on) return;
  comforts.autoOn = on;
  comforts.waitFrom.reset();
  refreshEngineMenu(engine);
}

void setAutoSpeed(Engine& engine, AutoSpeed speed) {
  ComfortState& comforts = engine.comforts;
  comforts.autoSpeed = speed;
  if (!comforts.settingsFile.empty()) writeAutoSpeed(comforts.settingsFile, speed);
  refreshEngineMenu(engine);
}

bool stepAutoMode(Engine& engine) {
  ComfortState& comforts = engine.comforts;
  const MessageWindow* window = engine.text.window.get();
  if (!comforts.autoOn || !window || !isMessageWait(engine.runState)) {
    comforts.waitFrom.reset();
    return false;
  }
  if (!comforts.waitFrom) {
    comforts.waitFrom = now(engine);
    comforts.pageLength = pageLength(*window);
    return false;
  }
  // A window the player put aside is being looked past, at the picture: a click would only
  // bring it back.
  if (window->display() != WindowDisplay::Shown) return false;
  if (now(engine) - *comforts.waitFrom < autoDelayMs(comforts.autoSpeed, comforts.pageLength))
    return false;
  if (voicePosition(engine) >= 0) return false;
  comforts.waitFrom.reset();
  advanceInput(engine, false);
  return true;
}

std::optional<std::uint32_t> autoModeWaitMs(Engine& engine) {
  const ComfortState& comforts = engine.comforts;
  const MessageWindow* window = engine.text.window.get();
  if (!comforts.autoOn || !comforts.waitFrom || !window) return std::nullopt;
  // Only the player's click brings an aside window back, and that is an event.
  if (window->display() != WindowDisplay::Shown) return std::nullopt;
  const std::uint32_t delay = autoDelayMs(comforts.autoSpeed, comforts.pageLength);
  const std::uint32_t elapsed = now(engine) - *comforts.waitFrom;
  if (elapsed < delay) return delay - elapsed;
  return kVoiceLookMs;
}

}  // namespace morvanta
