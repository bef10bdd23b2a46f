/*
 * Drives the message window once per main-loop pass and handles the player's advance, hide and
 * choice input. stepMessageTyping picks how much to draw: one timed character, or the rest of the
 * page. finishTyping then turns the draw's end into the next run state, while waits met inside a
 * draw switch the state themselves. The pageLatch, clicked and skipping flags carry these choices
 * between passes.
 */
#include "engine/messages/message_steps.h"

#include <optional>

#include "engine/messages/history_recording.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"

namespace morvanta {
namespace {

bool ctrlHeld(Engine& engine) {
  return engine.keys.query(vk::kCtrl, false) != 0;
}

bool isWaitState(RunState state) {
  return state == RunState::MessagePageWait || state == RunState::MessagePartWait ||
         state == RunState::MessageInlineWait;
}

// The next character when its time has come (escape codes take no time); nothing before.
std::optional<DrawResult> drawTimed(Engine& engine, MessageWindow& window) {
  TextState& text = engine.text;
  const std::uint32_t now = engine.platform.clock().milliseconds();
  // Unsigned subtraction keeps the elapsed time right across a wrap of the millisecond clock. At
  // speed 2, 30 ms after the last character gives nothing, and 50 ms draws the next one.
  if (now - text.lastCharMs < characterDelayMs(engine.settings.messageSpeed)) return std::nullopt;
  text.lastCharMs = now;
  DrawResult result;
  do {
    result = window.drawNextCharacter();
  } while (result == DrawResult::EscapeDone);
  return result;
}

void finishTyping(Engine& engine, MessageWindow& window, DrawResult result, bool ctrl) {
  TextState& text = engine.text;
  if (result == DrawResult::LastCharDrawn || result == DrawResult::TextEnded) {
    recordTypedToEnd(engine);
    setRunState(engine, RunState::Running);
    // Text passed over with Ctrl is not marked read.
    if (!ctrl) markMessageRead(engine.readFlags, text.number);
  } else if (result == DrawResult::PageFull) {
    // Under Ctrl a full page is cleared and typing goes on without a page wait.
    if (ctrl) {
      window.clearWindow();
    } else {
      setRunState(engine, RunState::MessagePageWait);
    }
    text.pageLatch = false;
  }
}

}  // namespace

std::uint32_t characterDelayMs(int messageSpeed) {
  switch (messageSpeed) {
    case 1:
      return 10;
    case 2:
      return 50;
    case 3:
      return 100;
    default:
      return 0;
  }
}

bool messageSkipApplies(const Engine& engine) {
  const int mode = engine.settings.msgSkip;
  return mode == 0 || (mode == 1 && engine.text.numberRead);
}

PassResult stepMessageTyping(Engine& engine) {
  TextState& text = engine.text;
  if (!text.window) {
    setRunState(engine, RunState::Running);
    return PassResult::Busy;
  }
  MessageWindow& window = *text.window;
  const bool ctrl = ctrlHeld(engine);
  std::optional<DrawResult> result;
  // Once a click or a whole-page draw sets the latch, later passes keep drawing whole pages until
  // a wait or a full page clears it.
  if (text.clicked || text.pageLatch) {
    text.pageLatch = true;
    result = window.drawRestOfPage();
    text.clicked = false;
  } else if (ctrl && messageSkipApplies(engine)) {
    text.pageLatch = true;
    // skipping is set only around this draw, so a wait reached inside it clears the window at
    // once. The wait is then dropped and typing resumes on the next pass.
    text.skipping = true;
    result = window.drawRestOfPage();
    text.skipping = false;
    // A wait that a code asked for does not hold up a skipped message.
    if (isWaitState(engine.runState)) setRunState(engine, RunState::MessageTyping);
  } else if (characterDelayMs(engine.settings.messageSpeed) > 0) {
    result = drawTimed(engine, window);
  } else {
    result = window.drawRestOfPage();
    text.pageLatch = true;
  }
  // A wait entered during the draw has already changed the run state, so the draw's result no
  // longer ends the message.
  if (result && engine.runState == RunState::MessageTyping) {
    finishTyping(engine, window, *result, ctrl);
  }
  return engine.runState == RunState::MessageTyping ? PassResult::Timed : PassResult::Busy;
}

void advanceMessage(Engine& engine, bool skip) {
  TextState& text = engine.text;
  if (engine.runState == RunState::MessageTyping) {
    // During typing, a click only asks the next pass for the rest of the page; a skip advance does
    // nothing.
    if (!skip) text.clicked = true;
    return;
  }
  if (!isWaitState(engine.runState) || !text.window) return;
  if (skip && !messageSkipApplies(engine)) return;
  MessageWindow& window = *text.window;
  // With the window put aside, the advance only brings it back, and the message stays at its wait.
  if (window.display() == WindowDisplay::Aside) {
    window.setState(WindowRequest::BringBack);
    return;
  }
  stopVoice(engine);
  if (engine.runState == RunState::MessagePageWait) window.clearWindow();
  if (engine.runState == RunState::MessagePartWait) window.clearTextArea();
  setRunState(engine, RunState::MessageTyping);
}

void toggleMessageWindow(Engine& engine) {
  if (engine.runState != RunState::MessagePageWait &&
      engine.runState != RunState::MessageInlineWait)
    return;
  MessageWindow* window = engine.text.window.get();
  if (!window) return;
  if (window->display() == WindowDisplay::Shown)
    window->setState(WindowRequest::PutAside);
  else if (window->display() == WindowDisplay::Aside)
    window->setState(WindowRequest::BringBack);
}

void hideMessageWindow(Engine& engine) {
  if (MessageWindow* window = engine.text.window.get()) window->setState(WindowRequest::Hide);
}

PassResult stepChoiceInput(Engine& engine) {
  TextState& text = engine.text;
  MessageWindow* window = text.window.get();
  if (!window) return PassResult::Idle;
  const Point pointer = engine.platform.mainWindow().cursorPosition();
  if (engine.keys.query(vk::kLeftButton, false) == 0) {
    window->hoverChoice(pointer);
    return PassResult::Idle;  // only a pointer or button event can change anything
  }
  const int picked = window->pickChoice(pointer);
  if (picked < 0) return PassResult::Idle;
  if (std::size_t(picked) < text.choiceTargets.size()) {
    engine.scenario.position = text.choiceTargets[std::size_t(picked)];
  }
  // The history reads the choice texts, so recording has to come before clearChoices.
  recordChoicePick(engine, picked);
  text.clearChoices();
  setRunState(engine, RunState::Running);
  return PassResult::Busy;
}

}  // namespace morvanta
