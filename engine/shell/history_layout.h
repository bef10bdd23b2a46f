#pragma once
// The message history's pages laid out in lines, and where the view over them stands.
// Pages are laid out only when the view comes to them, so that opening the view costs the
// same with a thousand pages held as with ten.

#include <cstddef>
#include <vector>

#include "engine/state/history_record.h"
#include "media/glyphs/glyph_source.h"

namespace morvanta {

// Space below a page's last line, between it and the next page.
inline constexpr int kHistoryPageGap = 10;

// `page` in lines no wider than `width`, broken where the text breaks and where the next
// character would pass the width, as the message window breaks.
std::vector<HistoryLine> layOutHistoryPage(GlyphSource& glyphs, const HistoryPage& page, int width);

// The lines the view has laid out of the held pages, and the view's position among them.
class HistoryScroll {
 public:
  HistoryScroll(const HistoryRing& pages, HistoryView& view, GlyphSource& glyphs, int width,
                int height)
      : pages_(pages), view_(view), glyphs_(glyphs), width_(width), height_(height) {}

  const std::vector<HistoryLine>& lines(std::size_t page);
  // True when the newest page's last line is on screen.
  bool atEnd();
  // The newest lines on screen, filling it from the bottom as far as they go.
  void toEnd();
  // One line towards the oldest (false at the oldest) or the newest (false at the end).
  bool up();
  bool down();
  // The view from page `page`'s first line, or the end if that would leave space below.
  void toPage(std::size_t page);
  // How many pages have a line on screen.
  std::size_t pagesShown();

 private:
  int lineHeight(std::size_t page, std::size_t line);

  const HistoryRing& pages_;
  HistoryView& view_;
  GlyphSource& glyphs_;
  int width_;
  int height_;
};

}  // namespace morvanta
