/*
 * Breaks history pages into lines the way the message window breaks its text, and keeps a scroll
 * position over them. PageLayout walks each run byte by byte in CP932, measures glyph advances
 * from the page's face and merges neighbouring characters of one run into pieces. HistoryScroll
 * lays out a page only when it first asks for its lines and caches them in the view's per-page
 * slots. topPage and topLine in the shared HistoryView are the whole position, and every scroll
 * method reads and writes them.
 */
#include "engine/shell/history_layout.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "common/cp932.h"

namespace morvanta {
namespace {

GlyphFace& faceOf(GlyphSource& glyphs, const HistoryStyle& style) {
  return glyphs.face(style.face == 0 ? FaceKind::Gothic : FaceKind::Mincho, style.height,
                     style.bold);
}

// A CP932 lead byte with a byte after it makes a two-byte character; a lead byte that ends the
// text is measured as one byte.
std::size_t characterLength(std::string_view text, std::size_t at) {
  const bool lead = isCp932LeadByte(static_cast<unsigned char>(text[at]));
  return lead && at + 1 < text.size() ? 2 : 1;
}

// Packs a two-byte character as lead then trail, so bytes 0x88 and 0x9F give 0x889F; a single byte
// is its own code.
std::uint16_t characterCode(std::string_view text, std::size_t at, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  return length == 2 ? std::uint16_t(lead << 8 | static_cast<unsigned char>(text[at + 1])) : lead;
}

class PageLayout {
 public:
  // Every line has the same height: the face's height plus the shadow's downward offset. The page
  // starts with one empty line so that place always has a line to add to.
  PageLayout(GlyphFace& face, const HistoryStyle& style, int width)
      : face_(face),
        width_(width),
        lineHeight_(style.shadowOffset.y + face.metrics().height),
        shadowX_(style.shadowOffset.x) {
    lines_.push_back({{}, lineHeight_});
  }

  void addRun(std::size_t run, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      if (text[at] == '\n') {
        breakLine();
        ++at;
        continue;
      }
      const std::size_t length = characterLength(text, at);
      const int advance = face_.glyph(characterCode(text, at, length)).advance + shadowX_;
      // A character moves to a new line only when the current line already holds something. A
      // glyph wider than the whole width therefore still gets a line of its own instead of
      // breaking without end.
      if (x_ > 0 && x_ + advance > width_) breakLine();
      place(run, at, length);
      x_ += advance;
      at += length;
    }
  }

  std::vector<HistoryLine> finish() {
    // A page ending in a line break has no text on the line after it.
    if (lines_.size() > 1 && lines_.back().pieces.empty()) lines_.pop_back();
    // The gap is folded into the last line's height; atEnd, toEnd and redraw subtract it so it may
    // hang below the bottom.
    lines_.back().height += kHistoryPageGap;
    return std::move(lines_);
  }

 private:
  void breakLine() {
    lines_.push_back({{}, lineHeight_});
    x_ = 0;
  }

  // Extends the last piece when it is from the same run and ends where this character begins.
  // Otherwise a new piece starts at the current x, as after a line break or a change of run.
  void place(std::size_t run, std::size_t at, std::size_t length) {
    std::vector<HistoryPiece>& pieces = lines_.back().pieces;
    if (!pieces.empty() && pieces.back().run == run && pieces.back().end == at) {
      pieces.back().end = at + length;
    } else {
      pieces.push_back({run, at, at + length, x_});
    }
  }

  GlyphFace& face_;
  int width_;
  int lineHeight_;
  int shadowX_;
  int x_ = 0;
  std::vector<HistoryLine> lines_;
};

}  // namespace

std::vector<HistoryLine> layOutHistoryPage(GlyphSource& glyphs, const HistoryPage& page,
                                           int width) {
  PageLayout layout(faceOf(glyphs, page.style), page.style, width);
  for (std::size_t run = 0; run < page.runs.size(); ++run) layout.addRun(run, page.runs[run].text);
  return layout.finish();
}

const std::vector<HistoryLine>& HistoryScroll::lines(std::size_t page) {
  // view_.lines has one slot per page, sized when the view opens; a page is laid out on its first
  // request and kept after that.
  std::optional<std::vector<HistoryLine>>& laid = view_.lines[page];
  if (!laid) laid = layOutHistoryPage(glyphs_, pages_.at(page), width_);
  return *laid;
}

int HistoryScroll::lineHeight(std::size_t page, std::size_t line) {
  return lines(page)[line].height;
}

bool HistoryScroll::atEnd() {
  int used = 0;
  std::size_t line = view_.topLine;
  for (std::size_t page = view_.topPage; page < pages_.size(); ++page, line = 0) {
    for (; line < lines(page).size(); ++line) {
      used += lineHeight(page, line);
      // The page gap below a page's last line may hang past the bottom.
      const bool last = line + 1 == lines(page).size();
      if (used - (last ? kHistoryPageGap : 0) > height_) return false;
    }
  }
  return true;
}

void HistoryScroll::toEnd() {
  view_.topPage = view_.topLine = 0;
  if (pages_.empty()) return;
  std::size_t page = pages_.size() - 1;
  std::size_t line = lines(page).size() - 1;
  int used = lineHeight(page, line) - kHistoryPageGap;
  for (;;) {
    view_.topPage = page;
    view_.topLine = line;
    if (line > 0) {
      --line;
    } else if (page > 0) {
      --page;
      line = lines(page).size() - 1;
    } else {
      return;
    }
    used += lineHeight(page, line);
    if (used > height_) return;
  }
}

// At a page's first line, this moves to the previous page's last line and lays that page out if
// needed.
bool HistoryScroll::up() {
  if (view_.topLine > 0) {
    --view_.topLine;
    return true;
  }
  if (view_.topPage == 0) return false;
  --view_.topPage;
  view_.topLine = lines(view_.topPage).size() - 1;
  return true;
}

// Refuses once the end is on screen; otherwise moves the top down one line, wrapping to the next
// page's first line.
bool HistoryScroll::down() {
  if (atEnd()) return false;
  if (++view_.topLine >= lines(view_.topPage).size()) {
    ++view_.topPage;
    view_.topLine = 0;
  }
  return true;
}

// An index past the newest page is clamped to it. A top that would leave space below is replaced
// by the end view.
void HistoryScroll::toPage(std::size_t page) {
  if (pages_.empty()) return;
  view_.topPage = std::min(page, pages_.size() - 1);
  view_.topLine = 0;
  if (atEnd()) toEnd();
}

// Counts every page with a line that starts before the height is used up; drawBar sizes the thumb
// from this count.
std::size_t HistoryScroll::pagesShown() {
  int used = 0;
  std::size_t line = view_.topLine;
  std::size_t shown = 0;
  for (std::size_t page = view_.topPage; page < pages_.size() && used < height_; ++page) {
    ++shown;
    for (; line < lines(page).size() && used < height_; ++line) used += lineHeight(page, line);
    line = 0;
  }
  return shown;
}

}  // namespace morvanta
