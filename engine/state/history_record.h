#pragma once
// The message history: the pages this session has shown, as they were shown, kept beside
// the game rather than in it. No command reads it and no save holds it; it sits in the
// engine's record because the message flow fills it and the shell shows it, and both reach
// the engine only through that record.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/random_source.h"
#include "media/graphics/surface.h"
#include "media/message_window/message_window.h"
#include "platform/geometry.h"

namespace morvanta {

// A stretch of a page in one pair of colours (0x00BBGGRR, as the window holds them).
struct HistoryRun {
  std::string text;  // CP932, line breaks as '\n', inserted strings resolved
  std::uint32_t colour = 0xFFFFFF;
  std::uint32_t shadow = 0;
};

// The window's face when the page was shown.
struct HistoryStyle {
  int face = 0;
  int height = 14;
  bool bold = false;
  std::uint32_t flags = 0;
  Point shadowOffset;
};

struct HistoryPage {
  std::vector<HistoryRun> runs;
  HistoryStyle style;
  std::string voice;  // CP932 name of the voice the page played; empty for none
};

// The last `capacity` pages, oldest first; a page past the capacity pushes out the oldest.
class HistoryRing {
 public:
  static constexpr std::size_t kDefaultCapacity = 1000;

  explicit HistoryRing(std::size_t capacity = kDefaultCapacity);

  void add(HistoryPage page);
  std::size_t size() const { return count_; }
  std::size_t capacity() const { return pages_.size(); }
  bool empty() const { return count_ == 0; }
  // Page `index` counted from the oldest held; index < size().
  const HistoryPage& at(std::size_t index) const;
  HistoryPage& at(std::size_t index);
  HistoryPage& newest() { return at(count_ - 1); }

 private:
  std::vector<HistoryPage> pages_;
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

// Where the message flow stands in the message being typed, so that each wait records only
// what was typed since the last one.
struct HistoryCursor {
  bool active = false;
  std::uint32_t number = 0;
  std::string source;     // the message's bytes
  std::size_t from = 0;   // bytes of it already recorded
  bool joinNext = false;  // an inline wait: the text after it goes on the same page
};

// One line of the open view: a piece of a page's run.
struct HistoryPiece {
  std::size_t run = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
  int x = 0;
};

struct HistoryLine {
  std::vector<HistoryPiece> pieces;
  int height = 0;
};

// What the open view shows and holds while it is open.
struct HistoryView {
  Surface frame;     // the picture the player saw when it opened, put back when it closes
  Surface picture;   // the view as presented
  CrtRandom random;  // its own generator: the window's blits must not seed the game's
  std::unique_ptr<MessageWindow> window;
  std::vector<std::optional<std::vector<HistoryLine>>> lines;  // per page, laid out lazily
  std::size_t topPage = 0;
  std::size_t topLine = 0;
  struct Shown {
    Rect area;
    std::size_t page = 0;
  };
  std::vector<Shown> shown;  // the lines on screen, for the clicks that replay a voice
  bool dragging = false;     // the scroll bar's thumb is held
};

struct HistoryState {
  HistoryRing pages;
  HistoryCursor cursor;
  std::unique_ptr<HistoryView> view;  // present while the view is open
  // Keys and the right button that were down when the view closed: their ups are the
  // view's, not the game's.
  std::vector<int> swallowUps;
};

}  // namespace morvanta
