#include "engine/shell/comforts.h"

#include <algorithm>
#include <cstdlib>

#include "common/cp932.h"
#include "engine/shell/auto_mode.h"
#include "engine/shell/comfort_settings.h"
#include "engine/shell/engine_menu.h"
#include "engine/shell/keyboard_choices.h"
#include "engine/shell/screenshot.h"
#include "engine/shell/skip_toggle.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

constexpr std::uint32_t kNoticeMs = 3000;

std::uint32_t now(Engine& engine) {
  return engine.platform.clock().milliseconds();
}

// The player's settings for this game, and the engine's menu on the bar.
void startComforts(Engine& engine) {
  ComfortState& comforts = engine.comforts;
  comforts.started = true;
  const std::optional<std::filesystem::path> file =
      comfortSettingsFile(engine.gameDir, cp932ToUtf8Lossy(engine.caption),
                          std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (file) {
    comforts.settingsFile = *file;
    if (const std::optional<AutoSpeed> speed = readAutoSpeed(*file)) comforts.autoSpeed = *speed;
  }
  refreshEngineMenu(engine);
}

// The marks of auto mode and the skip toggle, and a notice, go into the window title: the
// game's picture is the game's, and the presented frame is drawn by each backend its own
// way. The title the game set comes back when there is nothing to show.
void showInTitle(Engine& engine) {
  ComfortState& comforts = engine.comforts;
  MainWindow& window = engine.platform.mainWindow();
  if (!window.exists()) return;
  std::string marks;
  if (comforts.autoOn) marks += cp932Text("　［オート］");
  if (comforts.skipOn) marks += cp932Text("　［スキップ］");
  if (comforts.noticeUntil) marks += cp932Text("　") + comforts.notice;
  const std::string title = marks.empty() ? std::string() : engine.caption + marks;
  if (title == comforts.title) return;
  window.setCaption(title.empty() ? engine.caption : title);
  comforts.title = title;
}

void expireNotice(Engine& engine) {
  ComfortState& comforts = engine.comforts;
  if (comforts.noticeUntil && std::int32_t(now(engine) - *comforts.noticeUntil) >= 0) {
    comforts.noticeUntil.reset();
  }
}

}  // namespace

void comfortsBeforeInput(Engine& engine, const Event& event) {
  const bool key = event.type == EventType::KeyDown;
  const bool click = event.type == EventType::LeftDown || event.type == EventType::RightDown;
  if (!key && !click) return;
  // A screenshot leaves everything as it was.
  if (key && event.key == comfort_key::kScreenshot) return;
  if (!(key && event.key == comfort_key::kAuto)) setAutoMode(engine, false);
  if (!(key && event.key == comfort_key::kSkip)) setSkipToggle(engine, false);
}

void comfortsAfterInput(Engine& engine, const Event& event) {
  if (event.type != EventType::KeyDown) return;
  switch (event.key) {
    case comfort_key::kAuto:
      setAutoMode(engine, !engine.comforts.autoOn);
      break;
    case comfort_key::kSkip:
      setSkipToggle(engine, !engine.comforts.skipOn);
      break;
    case comfort_key::kScreenshot:
      takeScreenshot(engine);
      break;
    default:
      keyboardChoiceKey(engine, event.key);
      break;
  }
  showInTitle(engine);
}

bool stepComforts(Engine& engine) {
  if (!engine.comforts.started) startComforts(engine);
  stepSkipToggle(engine);
  const bool advanced = stepAutoMode(engine);
  expireNotice(engine);
  showInTitle(engine);
  return advanced;
}

unsigned comfortWaitMs(Engine& engine, unsigned waitMs) {
  if (const std::optional<std::uint32_t> autoMs = autoModeWaitMs(engine)) {
    waitMs = std::min<unsigned>(waitMs, *autoMs);
  }
  if (const std::optional<std::uint32_t> until = engine.comforts.noticeUntil) {
    const std::int32_t left = std::int32_t(*until - now(engine));
    waitMs = std::min<unsigned>(waitMs, unsigned(std::max(left, 0)));
  }
  return waitMs;
}

void showComfortNotice(Engine& engine, const std::string& cp932) {
  engine.comforts.notice = cp932;
  engine.comforts.noticeUntil = now(engine) + kNoticeMs;
  showInTitle(engine);
}

}  // namespace morvanta
