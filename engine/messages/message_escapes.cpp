/*
 * Turns one escape code at the front of the message text into its effect. Line breaks move the
 * window to a new line, and the three waits record the typed text and switch the run state.
 * Inserted strings are handed back to the window, voices are played, and unknown or incomplete
 * codes report an error and stop typing.
 */
#include "engine/messages/message_escapes.h"

#include "engine/messages/history_recording.h"
#include "engine/sound/audio_policy.h"
#include "engine/state/engine.h"
#include "engine/state/error_report.h"
#include "formats/message_escape.h"

namespace morvanta {
namespace {

// Every wait ends the page-at-once latch; while Ctrl skips, the clearing that follows
// the wait happens at once.
EscapeOutcome enterWait(Engine& engine, MessageWindow& window, RunState wait) {
  setRunState(engine, wait);
  engine.text.pageLatch = false;
  if (engine.text.skipping) {
    if (wait == RunState::MessagePageWait) window.clearWindow();
    if (wait == RunState::MessagePartWait) window.clearTextArea();
  }
  EscapeOutcome out;
  out.stop = true;
  return out;
}

EscapeOutcome fail(Engine& engine, ErrorCode error, const MessageItem& item) {
  reportError(engine, error, item.bytes);
  EscapeOutcome out;
  out.consumed = item.consumed;
  out.stop = true;
  return out;
}

}  // namespace

EscapeOutcome expandMessageEscape(Engine& engine, MessageWindow& window, std::string_view rest) {
  const MessageItem item = expandEscape(rest);
  EscapeOutcome out;
  out.consumed = item.consumed;
  // Recording has to come before the switch: it records only while the run state is still
  // MessageTyping, and enterWait is about to change that.
  if (isWaitItem(item.kind)) {
    recordTypedUpToWait(engine, rest, item.consumed, item.kind == MessageItemKind::InlineWait);
  }
  switch (item.kind) {
    case MessageItemKind::LineBreak:
      window.newLine();
      break;
    case MessageItemKind::PageWait:
      out = enterWait(engine, window, RunState::MessagePageWait);
      break;
    case MessageItemKind::PartWait:
      out = enterWait(engine, window, RunState::MessagePartWait);
      break;
    case MessageItemKind::InlineWait:
      out = enterWait(engine, window, RunState::MessageInlineWait);
      break;
    case MessageItemKind::InsertString:
      out.inserted = std::string(engine.vars.strAt(item.number));
      break;
    case MessageItemKind::PlayVoice:
      playVoiceFromText(engine, item.bytes);
      break;
    case MessageItemKind::UnknownEscape:
      return fail(engine, ErrorCode::UnknownEscape, item);
    case MessageItemKind::MissingParameter:
      return fail(engine, ErrorCode::EscapeParameterMissing, item);
    case MessageItemKind::Character:
      break;
  }
  // enterWait hands back a fresh outcome with no bytes consumed. This puts the wait code's length
  // back so the caller steps past the code.
  out.consumed = item.consumed;
  return out;
}

}  // namespace morvanta
