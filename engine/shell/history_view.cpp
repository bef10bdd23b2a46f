/*
 * Shows the message history while the game waits. It copies the game's screen, draws the held
 * pages over a darkened copy through its own MessageWindow, and presents that picture until it
 * closes. openHistory builds the view and scrolls to the end. stepHistory then takes each
 * main-loop event and hands keys, wheel, bar drags and clicks to helpers that move topPage and
 * topLine through a HistoryScroll and redraw. redraw records each drawn line's area so a click can
 * replay that page's voice. swallowUps ties the view to the game: downs the view saw are listed so
 * their ups never reach the game.
 */
#include "engine/shell/history_view.h"

#include <algorithm>

#include "common/cp932.h"
#include "engine/data/linked_sound.h"
#include "engine/shell/auto_mode.h"
#include "engine/shell/history_layout.h"
#include "engine/shell/input.h"
#include "engine/shell/main_window.h"
#include "engine/shell/skip_toggle.h"
#include "engine/state/engine.h"
#include "media/audio/sound_mixer.h"

namespace morvanta {
namespace {

// The view's own mixer channel, so that a replayed voice neither cuts off nor stands in
// for the game's voice.
constexpr std::string_view kReplayChannel = "HISTORY";
// Lines moved per wheel notch, in either direction.
constexpr int kWheelLines = 3;
constexpr int kDarkening = 88;  // out of 128
constexpr int kMargin = 8;
constexpr int kTextLeft = 28;
constexpr int kMarkLeft = 6;
constexpr int kBarWidth = 8;
constexpr int kBarRight = 6;
constexpr int kMinThumb = 16;
constexpr std::uint32_t kTrackColour = 0x404040;
constexpr std::uint32_t kThumbColour = 0xC0C0C0;

// Layout from the picture size. With 640 by 480, the text spans x 28 to 620 and y 8 to 472, and
// the scroll bar spans x 626 to 634 over the same height.
struct Geometry {
  int width = 0;
  int height = 0;
  Rect text() const {
    return {kTextLeft, kMargin, width - kBarWidth - 2 * kBarRight, height - kMargin};
  }
  Rect bar() const {
    return {width - kBarRight - kBarWidth, kMargin, width - kBarRight, height - kMargin};
  }
};

Geometry geometryOf(const HistoryView& view) {
  return {view.picture.width(), view.picture.height()};
}

HistoryScroll scrollOf(Engine& engine, HistoryView& view) {
  const Rect text = geometryOf(view).text();
  return HistoryScroll(engine.history.pages, view, *engine.text.glyphs, text.width(),
                       text.height());
}

// The waits in which the view may open: the three message waits and a choice.
bool waitsForPlayer(RunState state) {
  return state == RunState::MessagePageWait || state == RunState::MessagePartWait ||
         state == RunState::MessageInlineWait || state == RunState::Selection;
}

bool contains(Rect r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The view's window draws a backslash as the character it is: the text is already as shown.
EscapeOutcome literalBackslash(MessageWindow&, std::string_view) {
  EscapeOutcome out;
  out.consumed = 1;
  out.inserted = std::string(1, '\\');
  return out;
}

void applyStyle(MessageWindow& window, const HistoryStyle& style) {
  window.applyFont(style.face, style.height, style.bold, style.flags);
  window.setShadowOffset(style.shadowOffset.x, style.shadowOffset.y);
}

void drawText(MessageWindow& window, const HistoryRun& run, std::string_view text, Point at) {
  window.setColour(kTextColour, run.colour);
  window.setColour(kTextShadowColour, run.shadow);
  window.setCursor(at.x, at.y);
  window.setText(text);
  window.drawRestOfPage();
}

// The thumb's length is the share of pages on screen, at least kMinThumb. Its top follows topPage
// and is pinned to the bottom once the end shows. With a track of 464, 100 pages and 2 shown, the
// length of 9 becomes 16, and at topPage 50 the top is 448 × 50 / 100 = 224. The products are
// taken in 64 bits.
void drawBar(Engine& engine, HistoryView& view) {
  const Rect bar = geometryOf(view).bar();
  fillSurfaceRect(view.picture, bar.left, bar.top, bar.width(), bar.height(), kTrackColour);
  const std::size_t count = engine.history.pages.size();
  if (count == 0) return;
  HistoryScroll scroll = scrollOf(engine, view);
  const int track = bar.height();
  const int thumb =
      std::clamp(int(std::int64_t(track) * std::int64_t(scroll.pagesShown()) / std::int64_t(count)),
                 kMinThumb, track);
  const int top =
      scroll.atEnd()
          ? track - thumb
          : int(std::int64_t(track - thumb) * std::int64_t(view.topPage) / std::int64_t(count));
  fillSurfaceRect(view.picture, bar.left, bar.top + top, bar.width(), thumb, kThumbColour);
}

// Nothing is presented once the main window is gone.
void present(Engine& engine, const Surface& picture) {
  MainWindow& window = engine.platform.mainWindow();
  if (window.exists()) window.present(picture.view(), {0, 0, picture.width(), picture.height()});
}

// Draws from the top line down and stops at the first line that would pass the text's bottom; a
// page's last line may let its gap hang below. view.shown is rebuilt here, so hit-testing always
// matches what is drawn.
void redraw(Engine& engine, HistoryView& view) {
  MessageWindow& window = *view.window;
  window.clearWindow();
  view.shown.clear();
  HistoryScroll scroll = scrollOf(engine, view);
  const Rect text = geometryOf(view).text();
  const HistoryRing& pages = engine.history.pages;
  int y = text.top;
  std::size_t line = view.topLine;
  for (std::size_t p = view.topPage; p < pages.size(); ++p, line = 0) {
    const HistoryPage& page = pages.at(p);
    // Each page keeps the font it was shown in, so its style is applied again for every page.
    applyStyle(window, page.style);
    for (; line < scroll.lines(p).size(); ++line) {
      const HistoryLine& shown = scroll.lines(p)[line];
      const int gap = line + 1 == scroll.lines(p).size() ? kHistoryPageGap : 0;
      if (y + shown.height - gap > text.bottom) break;
      for (const HistoryPiece& piece : shown.pieces) {
        const HistoryRun& run = page.runs[piece.run];
        drawText(window, run,
                 std::string_view(run.text).substr(piece.begin, piece.end - piece.begin),
                 {text.left + piece.x, y});
      }
      // The voice mark sits in the left margin of a page's first line, drawn in the colours of
      // that page's first run.
      if (line == 0 && !page.voice.empty() && !page.runs.empty()) {
        drawText(window, page.runs.front(), cp932Text("♪"), {kMarkLeft, y});
      }
      // The click area runs from the picture's left edge to the text's right, so a click on the
      // mark or the margin counts for the line.
      view.shown.push_back({{0, y, text.right, y + shown.height}, p});
      y += shown.height;
    }
    if (y > text.bottom) break;
  }
  drawBar(engine, view);
  present(engine, view.picture);
}

// Stops and releases any earlier replay first, so each click starts over. With voices off, the
// earlier replay is still stopped but nothing new plays.
void replayVoice(Engine& engine, const std::string& voice) {
  if (!engine.audio.mixer) return;
  SoundMixer& mixer = *engine.audio.mixer;
  mixer.stopChannel(kReplayChannel);
  mixer.releaseChannel(kReplayChannel);
  if (!engine.settings.voiceOn) return;
  if (!fetchLinkedSound(engine, kReplayChannel, DataKind::Sound, voice, kChannelStreamed, true)) {
    return;
  }
  mixer.setChannelVolume(kReplayChannel, engine.settings.voiceVolume);
  mixer.playChannel(kReplayChannel, 0);
}

// Positive counts move towards the oldest, negative towards the newest; each step stops quietly at
// either end.
void scrollLines(Engine& engine, HistoryView& view, int lines) {
  HistoryScroll scroll = scrollOf(engine, view);
  for (int i = 0; i < lines; ++i) scroll.up();
  for (int i = 0; i > lines; --i) scroll.down();
  redraw(engine, view);
}

// A screen's worth of lines, one at a time so that pages of any height scroll evenly.
void scrollScreen(Engine& engine, HistoryView& view, bool up) {
  HistoryScroll scroll = scrollOf(engine, view);
  const int height = geometryOf(view).text().height();
  for (int moved = 0; moved < height;) {
    const std::size_t page = view.topPage, line = view.topLine;
    if (!(up ? scroll.up() : scroll.down())) break;
    // The distance moved is the height of the line that crossed the top: the new top line going
    // up, the old top line going down.
    moved += scroll.lines(up ? view.topPage : page)[up ? view.topLine : line].height;
  }
  redraw(engine, view);
}

// Clamps the pointer's y into the bar and scales it by the page count. On a bar 464 high with 100
// pages, an offset of 232 picks page 50, and the bottom pixel never reaches past the last page.
void scrollToBar(Engine& engine, HistoryView& view, int y) {
  const Rect bar = geometryOf(view).bar();
  const std::size_t count = engine.history.pages.size();
  const int at = std::clamp(y - bar.top, 0, std::max(bar.height() - 1, 0));
  scrollOf(engine, view)
      .toPage(std::size_t(std::int64_t(at) * std::int64_t(count) /
                          std::int64_t(std::max(bar.height(), 1))));
  redraw(engine, view);
}

// Wheel down past the end closes the view, as the wheel up opened it.
void wheelDown(Engine& engine, HistoryView& view) {
  HistoryScroll scroll = scrollOf(engine, view);
  if (scroll.atEnd()) {
    closeHistory(engine);
    return;
  }
  scrollLines(engine, view, -kWheelLines);
}

// A press on the bar starts a drag and jumps at once. Elsewhere, the first drawn line under the
// pointer replays its page's voice, if the page has one.
void leftDown(Engine& engine, HistoryView& view, const Event& event) {
  if (contains(geometryOf(view).bar(), event.x, event.y)) {
    view.dragging = true;
    scrollToBar(engine, view, event.y);
    return;
  }
  for (const HistoryView::Shown& shown : view.shown) {
    if (!contains(shown.area, event.x, event.y)) continue;
    const std::string& voice = engine.history.pages.at(shown.page).voice;
    if (!voice.empty()) replayVoice(engine, voice);
    return;
  }
}

void keyDown(Engine& engine, HistoryView& view, int key) {
  switch (key) {
    case vk::kEsc:
    case vk::kBackspace:
      closeHistory(engine);
      break;
    case vk::kUp:
      scrollLines(engine, view, 1);
      break;
    case vk::kDown:
      scrollLines(engine, view, -1);
      break;
    case vk::kPageUp:
    case vk::kPageDown:
      scrollScreen(engine, view, key == vk::kPageUp);
      break;
    default:
      break;
  }
}

// The view's keys and buttons, and the ups of those pressed before it opened, which go to
// the game as they would have gone through any dialog.
void viewInput(Engine& engine, HistoryView& view, const Event& event) {
  // pressed lists each key or button once, however often its down repeats. released drops the key
  // from the list; a key never listed was held before the view opened, so its up goes to the game,
  // whose key tables then see the release.
  std::vector<int>& down = engine.history.swallowUps;
  auto pressed = [&](int key) {
    if (std::find(down.begin(), down.end(), key) == down.end()) down.push_back(key);
  };
  auto released = [&](int key) {
    const auto it = std::find(down.begin(), down.end(), key);
    if (it == down.end()) {
      deliverInput(engine, event);
      return;
    }
    down.erase(it);
  };
  switch (event.type) {
    case EventType::KeyDown:
      pressed(event.key);
      keyDown(engine, view, event.key);
      break;
    case EventType::KeyUp:
      released(event.key);
      break;
    case EventType::LeftDown:
      pressed(vk::kLeftButton);
      leftDown(engine, view, event);
      break;
    case EventType::LeftUp:
      view.dragging = false;
      released(vk::kLeftButton);
      break;
    case EventType::RightDown:
      pressed(vk::kRightButton);
      // The right button closes the view at once; historyTakesInput then swallows its up, which is
      // already listed.
      closeHistory(engine);
      break;
    case EventType::RightUp:
      released(vk::kRightButton);
      break;
    case EventType::MouseMove:
      if (view.dragging) scrollToBar(engine, view, event.y);
      break;
    case EventType::WheelUp:
      scrollLines(engine, view, kWheelLines);
      break;
    case EventType::WheelDown:
      wheelDown(engine, view);
      break;
    default:
      break;
  }
}

}  // namespace

bool historyOpen(const Engine& engine) {
  return engine.history.view != nullptr;
}

// Opens only when no view is open, the display and glyphs exist, the game has not halted, a page
// is held, the game waits for the player and the main window exists.
bool openHistory(Engine& engine) {
  HistoryState& history = engine.history;
  const bool ready = !history.view && engine.display && engine.text.glyphs &&
                     engine.haltCode == 0 && !history.pages.empty() &&
                     waitsForPlayer(engine.runState) && engine.platform.mainWindow().exists();
  if (!ready) return false;
  // frame keeps the game's screen to restore on close, and picture is the copy the view darkens
  // and draws on. If either copy fails, the new view is dropped and nothing has changed.
  auto view = std::make_unique<HistoryView>();
  if (!copySurface(view->frame, engine.display->screen) ||
      !copySurface(view->picture, view->frame)) {
    return false;
  }
  BackdropSpec backdrop;
  backdrop.mode = Backdrop::Darkened;
  backdrop.size = {view->picture.width(), view->picture.height()};
  backdrop.level = kDarkening;
  view->window = std::make_unique<MessageWindow>(*engine.text.glyphs, backdrop,
                                                 WindowTarget{&view->picture, {0, 0}, {}},
                                                 BlitContext(view->random, 0));
  view->window->setEscapeHandler(&literalBackslash);
  view->window->setState(WindowRequest::Show);
  // One layout slot for each page held now, filled as pages come into view.
  view->lines.assign(history.pages.size(), std::nullopt);
  history.view = std::move(view);
  // The player has stepped out of the game's flow: its comforts stop as for any key, and a
  // held key repeats no more, as when a dialog takes the focus.
  setAutoMode(engine, false);
  setSkipToggle(engine, false);
  engine.keyRepeat.stop();
  scrollOf(engine, *history.view).toEnd();
  redraw(engine, *history.view);
  return true;
}

void closeHistory(Engine& engine) {
  HistoryState& history = engine.history;
  if (!history.view) return;
  if (engine.audio.mixer) {
    engine.audio.mixer->stopChannel(kReplayChannel);
    engine.audio.mixer->releaseChannel(kReplayChannel);
  }
  // Presenting the saved frame brings back the game's picture without the game drawing anything.
  present(engine, history.view->frame);
  history.view.reset();
}

bool historyTakesInput(Engine& engine, const Event& event) {
  HistoryState& history = engine.history;
  // While the view is open its events go through stepHistory; this only screens the game's input.
  if (history.view) return false;
  std::vector<int>& ups = history.swallowUps;
  const bool keyUp = event.type == EventType::KeyUp;
  const bool buttonUp = event.type == EventType::LeftUp || event.type == EventType::RightUp;
  // An up is taken when its key or button is listed, having been pressed in the view or having
  // opened it; removing it lets later ups reach the game.
  if (keyUp || buttonUp) {
    const int key = keyUp                             ? event.key
                    : event.type == EventType::LeftUp ? vk::kLeftButton
                                                      : vk::kRightButton;
    const auto it = std::find(ups.begin(), ups.end(), key);
    if (it == ups.end()) return false;
    ups.erase(it);
    return true;
  }
  if (event.type == EventType::KeyDown) {
    // A key pressed again after its up was lost is the game's again.
    std::erase(ups, event.key);
    // A PageUp that opens the view is listed so its up stays away from the game; any other key
    // down is left to the game.
    if (event.key != vk::kPageUp || !openHistory(engine)) return false;
    ups.push_back(event.key);
    return true;
  }
  // A wheel up is taken only when it opens the view; otherwise it goes on to the game.
  return event.type == EventType::WheelUp && openHistory(engine);
}

PassResult stepHistory(Engine& engine) {
  // One event per pass; with none, the loop is told it is idle.
  std::optional<Event> event = engine.platform.events().poll();
  if (!event) return PassResult::Idle;
  HistoryView& view = *engine.history.view;
  switch (event->type) {
    case EventType::Quit:
      return PassResult::Quit;
    case EventType::Paint:
      present(engine, view.picture);
      break;
    case EventType::Activate:
      // Activation is passed on while the view stays open.
      dispatchEvent(engine, *event);
      break;
    // The window's close button, the menu and the display keys leave the view first.
    case EventType::Close:
    case EventType::Command:
    case EventType::WindowModeRequest:
    case EventType::FullScreenRequest:
      closeHistory(engine);
      dispatchEvent(engine, *event);
      break;
    default:
      viewInput(engine, view, *event);
      break;
  }
  return PassResult::Busy;
}

}  // namespace morvanta
