#include "engine/runner/headless_runner.h"

#include <fstream>
#include <iostream>

#include "common/cp932.h"
#include "engine/runner/shown_choices.h"
#include "engine/runner/state_json.h"
#include "engine/shell/main_loop.h"
#include "engine/shell/startup.h"
#include "media/graphics/png_writer.h"

namespace morvanta {
namespace {

constexpr std::uint32_t kDefaultWaitTimeoutMs = 60000;

bool writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  return bool(out);
}

MessageAnswer answerFrom(const std::string& word) {
  if (word == "yes") return MessageAnswer::Yes;
  if (word == "no") return MessageAnswer::No;
  if (word == "cancel") return MessageAnswer::Cancel;
  return MessageAnswer::Ok;
}

// Script words for the player's work in a dialog; texts are UTF-8 in the script.
DialogAction dialogAction(const ScriptCommand& cmd) {
  using K = DialogAction::Kind;
  const std::string& verb = cmd.args[0];
  auto cp932 = [](const std::string& utf8) { return utf8ToCp932(utf8).value_or(utf8); };
  if (verb == "select") return {K::Select, 0, int(cmd.numbers[0]), {}};
  if (verb == "slider") return {K::Slide, int(cmd.numbers[0]), int(cmd.numbers[1]), {}};
  if (verb == "comment") return {K::Text, kCommentControl, 0, cp932(cmd.args[1])};
  if (verb == "text") return {K::Text, int(cmd.numbers[0]), 0, cp932(cmd.args[2])};
  if (verb == "action") return {K::Press, kActionControl, 0, {}};
  if (verb == "ok") return {K::Press, kOkButton, 0, {}};
  if (verb == "close") return {K::Press, kCloseControl, 0, {}};
  return {K::Press, kCancelButton, 0, {}};
}

}  // namespace

HeadlessRunner::HeadlessRunner(RunnerOptions options)
    : options_(std::move(options)), engine_(platform_) {}

bool HeadlessRunner::timeUp() {
  return platform_.clock().milliseconds() >= options_.untilMs;
}

bool HeadlessRunner::pass() {
  if (ended_) return false;
  if (timeUp()) {
    ended_ = true;
    return false;
  }
  if (runPass(engine_) == PassResult::Quit) ended_ = true;
  if (engine_.haltCode != 0) halted_ = true;
  platform_.clock().advance(1);
  // The sound device mixes the millisecond that has just passed, so what the engine
  // started in a pass is heard from that pass on.
  platform_.soundDevice()->advanceTo(platform_.clock().milliseconds());
  return !ended_;
}

bool HeadlessRunner::deliver() {
  while (!platform_.events().empty()) {
    if (!pass()) return false;
  }
  return true;
}

bool HeadlessRunner::post(EventType type, int x, int y, int key) {
  platform_.events().post({.type = type, .key = key, .x = x, .y = y});
  return deliver();
}

HeadlessRunner::Outcome HeadlessRunner::waitState(const ScriptCommand& cmd) {
  const RunState target = *parseRunState(cmd.args[0]);
  const std::uint64_t timeout = cmd.numbers.empty() ? kDefaultWaitTimeoutMs : cmd.numbers[0];
  const std::uint64_t start = platform_.clock().milliseconds();
  while (engine_.runState != target) {
    if (platform_.clock().milliseconds() - start >= timeout) {
      const std::string_view name = runStateName(engine_.runState);
      std::cerr << "morvanta-run: line " << cmd.line << ": wait-state " << cmd.args[0]
                << " timed out after " << timeout << " ms in run state "
                << (name.empty() ? std::to_string(int(engine_.runState)) : std::string(name))
                << "\n";
      return Outcome::Failed;
    }
    if (!pass()) return Outcome::Ended;
  }
  return Outcome::Continue;
}

HeadlessRunner::Outcome HeadlessRunner::button(EventType down, EventType up, int x, int y) {
  platform_.mainWindow().setCursor({x, y});
  // The button stays down for one pass after its message so that states which poll the
  // button, rather than wait for its message, see it.
  bool alive = post(EventType::MouseMove, x, y) && post(down, x, y) && pass() && post(up, x, y);
  return alive ? Outcome::Continue : Outcome::Ended;
}

HeadlessRunner::Outcome HeadlessRunner::key(int code, const std::string& action) {
  bool alive = true;
  if (action == "down" || action == "tap") alive = post(EventType::KeyDown, 0, 0, code);
  if (alive && action == "tap") alive = pass();
  if (alive && (action == "up" || action == "tap")) alive = post(EventType::KeyUp, 0, 0, code);
  return alive ? Outcome::Continue : Outcome::Ended;
}

// Through the same input path as a click, so that the choice is picked as the player picks it.
HeadlessRunner::Outcome HeadlessRunner::choose(const ScriptCommand& cmd) {
  const ChoiceClick click = choiceClick(engine_, cmd.numbers[0]);
  if (!click.point) {
    std::cerr << "morvanta-run: line " << cmd.line << ": choose " << cmd.numbers[0] << ": "
              << click.problem << "\n";
    return Outcome::Failed;
  }
  return button(EventType::LeftDown, EventType::LeftUp, click.point->x, click.point->y);
}

bool HeadlessRunner::reportRefusedDialogActions() {
  bool none = true;
  for (const ShownDialog& dialog : platform_.dialogs().shown()) {
    for (const DialogAction& action : dialog.refused) {
      std::cerr << "morvanta-run: the dialog " << cp932ToUtf8Lossy(dialog.caption) << " has no "
                << (action.kind == DialogAction::Kind::Text ? "text field " : "slider ")
                << action.control << "\n";
      none = false;
    }
  }
  return none;
}

HeadlessRunner::Outcome HeadlessRunner::execute(const ScriptCommand& cmd) {
  using Kind = ScriptCommand::Kind;
  const auto& n = cmd.numbers;
  auto alive = [](bool ok) { return ok ? Outcome::Continue : Outcome::Ended; };
  switch (cmd.kind) {
    case Kind::WaitState:
      return waitState(cmd);
    case Kind::WaitMs: {
      for (long long i = 0; i < n[0]; ++i) {
        if (!pass()) return Outcome::Ended;
      }
      return Outcome::Continue;
    }
    case Kind::Click:
      return button(EventType::LeftDown, EventType::LeftUp, int(n[0]), int(n[1]));
    case Kind::RightClick:
      return button(EventType::RightDown, EventType::RightUp, int(n[0]), int(n[1]));
    case Kind::Press:
    case Kind::Release:
      platform_.mainWindow().setCursor({int(n[0]), int(n[1])});
      return alive(post(EventType::MouseMove, int(n[0]), int(n[1])) &&
                   post(cmd.kind == Kind::Press ? EventType::LeftDown : EventType::LeftUp,
                        int(n[0]), int(n[1])));
    case Kind::Move:
      platform_.mainWindow().setCursor({int(n[0]), int(n[1])});
      return alive(post(EventType::MouseMove, int(n[0]), int(n[1])));
    case Kind::Key:
      return key(*keyCodeFromName(cmd.args[0]), cmd.args[1]);
    case Kind::Wheel: {
      const Point at = platform_.mainWindow().cursorPosition();
      const EventType notch = cmd.args[0] == "up" ? EventType::WheelUp : EventType::WheelDown;
      for (long long i = 0; i < n[0]; ++i) {
        if (!post(notch, at.x, at.y)) return Outcome::Ended;
      }
      return Outcome::Continue;
    }
    case Kind::Menu:
      platform_.events().post({.type = EventType::Command, .id = int(n[0])});
      return alive(deliver());
    case Kind::Answer:
      platform_.messageBoxes().queueAnswer(answerFrom(cmd.args[0]));
      return Outcome::Continue;
    case Kind::Choose:
      return choose(cmd);
    case Kind::Dialog:
      platform_.dialogs().queue(dialogAction(cmd));
      return Outcome::Continue;
    case Kind::Screenshot:
      writeScreenshot(cmd.args[0]);
      return Outcome::Continue;
    case Kind::State:
      writeText(cmd.args[0], engineStateJson(engine_, platform_));
      return Outcome::Continue;
    case Kind::Exit:
      return Outcome::Ended;
  }
  return Outcome::Continue;
}

// Taken from the window rather than the screen surface the engine draws on, so that a
// picture drawn and never presented, or presented wrongly, shows in the screenshot as the
// player would have seen it.
HeadlessPicture HeadlessRunner::seenPicture() {
  HeadlessPicture picture = platform_.mainWindow().picture();
  if (picture.empty()) picture = HeadlessPicture(engine_.screenSize);
  drawMovieOver(platform_.movieScreen(), picture);
  return picture;
}

bool HeadlessRunner::writeScreenshot(const std::filesystem::path& file) {
  return writePng(file, seenPicture().view());
}

bool HeadlessRunner::writeOutputs() {
  bool ok = true;
  if (options_.screenshot) ok &= writeScreenshot(*options_.screenshot);
  if (options_.state) ok &= writeText(*options_.state, engineStateJson(engine_, platform_));
  if (options_.audio) ok &= capturing_ && platform_.soundDevice()->finishCapture();
  return ok;
}

int HeadlessRunner::run(const std::vector<ScriptCommand>& script) {
  int status = 0;
  if (options_.audio) capturing_ = platform_.soundDevice()->startCapture(*options_.audio);
  // Answers at the top of the script are already queued when start-up asks its questions
  // (a missing disc, the drive dialog).
  auto next = script.begin();
  while (next != script.end() &&
         (next->kind == ScriptCommand::Kind::Answer || next->kind == ScriptCommand::Kind::Dialog)) {
    execute(*next++);
  }
  const StartOptions start{options_.instanceLock,
                           options_.saveDir.value_or(std::filesystem::path())};
  const bool started = startEngine(engine_, options_.gameDir, nullptr, start);
  if (started) {
    Outcome outcome = Outcome::Continue;
    for (; next != script.end(); ++next) {
      outcome = execute(*next);
      if (outcome != Outcome::Continue) break;
    }
    if (outcome == Outcome::Failed) status = 3;
    if (outcome == Outcome::Continue) {
      while (pass()) {
      }
    }
  }
  // A run that timed out says so; otherwise the engine's own status: the game could not
  // start, or closed because of an error.
  if (status == 0) status = engineExitStatus(engine_, started);
  if (!reportRefusedDialogActions() && status == 0) status = 3;
  // A halt is why a wait after it timed out, so it wins over the timeout; a game that could
  // not start says so first.
  if (halted_ && (status == 0 || status == 3)) status = 4;
  engine_.instanceLock.reset();
  if (!writeOutputs()) std::cerr << "morvanta-run: could not write an output file\n";
  return status;
}

}  // namespace morvanta
