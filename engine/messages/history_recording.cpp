#include "engine/messages/history_recording.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/cp932.h"
#include "engine/messages/message_loading.h"
#include "engine/state/engine.h"
#include "formats/message_escape.h"

namespace morvanta {
namespace {

// The cursor follows the message the window types. The same number shown again starts
// over: its first wait then lies at or before what was recorded of it.
HistoryCursor& cursorFor(Engine& engine) {
  HistoryCursor& cursor = engine.history.cursor;
  if (!cursor.active || cursor.number != engine.text.number) {
    cursor.active = true;
    cursor.number = engine.text.number;
    cursor.source = messageText(engine, engine.text.number);
    cursor.from = 0;
    cursor.joinNext = false;
  }
  return cursor;
}

HistoryStyle styleOf(const MessageWindow& window) {
  return {window.face(), window.fontHeight(), window.bold(), window.fontFlags(),
          window.shadowOffset()};
}

// Bytes [begin, end) of the message as the window drew them: inserted strings in place of
// their codes, line breaks as '\n', and the voice the text played.
HistoryPage pageOf(Engine& engine, std::string_view text) {
  const MessageWindow& window = *engine.text.window;
  HistoryPage page;
  page.style = styleOf(window);
  HistoryRun run{{}, window.colour(kTextColour), window.colour(kTextShadowColour)};
  while (!text.empty()) {
    const MessageItem item = nextMessageItem(text);
    text.remove_prefix(std::min(item.consumed, text.size()));
    switch (item.kind) {
      case MessageItemKind::Character:
        run.text += item.bytes;
        break;
      case MessageItemKind::LineBreak:
        run.text += '\n';
        break;
      case MessageItemKind::InsertString:
        run.text += engine.vars.strAt(item.number);
        break;
      case MessageItemKind::PlayVoice:
        page.voice = item.bytes;
        break;
      case MessageItemKind::UnknownEscape:
      case MessageItemKind::MissingParameter:
        text = {};  // the engine halts here
        break;
      default:
        break;
    }
  }
  page.runs.push_back(std::move(run));
  return page;
}

void joinPage(HistoryPage& into, HistoryPage&& page) {
  HistoryRun& last = into.runs.back();
  for (HistoryRun& run : page.runs) {
    if (run.colour == last.colour && run.shadow == last.shadow) {
      last.text += run.text;
    } else {
      into.runs.push_back(std::move(run));
    }
  }
  if (into.voice.empty()) into.voice = std::move(page.voice);
}

void record(Engine& engine, HistoryCursor& cursor, std::size_t end, bool joinAfter) {
  HistoryState& history = engine.history;
  HistoryPage page =
      pageOf(engine, std::string_view(cursor.source).substr(cursor.from, end - cursor.from));
  cursor.from = end;
  const bool join = cursor.joinNext && !history.pages.empty();
  cursor.joinNext = joinAfter;
  if (page.runs.front().text.empty() && page.voice.empty()) return;
  if (join) {
    joinPage(history.pages.newest(), std::move(page));
  } else {
    history.pages.add(std::move(page));
  }
}

// Only the message flow's own typing is recorded: a choice's text drawn by the script
// goes through the same escapes, but it is recorded when it is picked.
bool typingMessage(const Engine& engine) {
  return engine.runState == RunState::MessageTyping && engine.text.window;
}

}  // namespace

void recordTypedUpToWait(Engine& engine, std::string_view rest, std::size_t consumed,
                         bool inlineWait) {
  if (!typingMessage(engine)) return;
  HistoryCursor& cursor = cursorFor(engine);
  if (!cursor.source.ends_with(rest) || consumed > rest.size()) return;
  const std::size_t end = cursor.source.size() - rest.size() + consumed;
  if (end <= cursor.from) {
    cursor.from = 0;
    cursor.joinNext = false;
  }
  record(engine, cursor, end, inlineWait);
}

void recordTypedToEnd(Engine& engine) {
  if (!typingMessage(engine)) return;
  HistoryCursor& cursor = cursorFor(engine);
  record(engine, cursor, cursor.source.size(), false);
  cursor.active = false;
}

void recordChoicePick(Engine& engine, int picked) {
  const MessageWindow* window = engine.text.window.get();
  const std::vector<std::string>& texts = engine.text.choiceTexts;
  if (!window || picked < 0 || std::size_t(picked) >= texts.size()) return;
  HistoryPage page;
  page.style = styleOf(*window);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool taken = i == std::size_t(picked);
    // The picked choice in the highlight's colours, with a mark that survives any palette.
    page.runs.push_back({cp932Text(taken ? "→" : "　") + texts[i] + "\n",
                         window->colour(taken ? kHighlightColour : kChoiceColour),
                         window->colour(taken ? kHighlightShadowColour : kChoiceShadowColour)});
  }
  engine.history.pages.add(std::move(page));
  engine.history.cursor.active = false;
}

}  // namespace morvanta
