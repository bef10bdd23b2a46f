// Wrapping at spaces, for games whose messages are in a language written with them. The
// layout of the games themselves breaks a line before whichever character does not fit,
// which cuts English words anywhere; a game that asks has its words moved whole instead.
// Only drawNextCharacter calls in here, and only while the window has been asked to.

#include <cstdint>

#include "media/message_window/glyph_plane.h"
#include "media/message_window/message_window.h"

namespace morvanta {
namespace {

// The characters that make up a word: printable ASCII but the space. Double-byte characters
// and half-width kana are not among them, so Japanese text breaks where it always has.
bool isWordByte(unsigned char b) {
  return b > 0x20 && b < 0x7F;
}

}  // namespace

// The width drawNextCharacter gives a character: its advance, widened by any part of the
// glyph left of the pen or below the cell.
int MessageWindow::layoutAdvance(std::uint16_t code) {
  const bool smoothing = (fontFlags_ & kFontSmoothing) != 0;
  const Point origin = glyphPlaneOrigin(draw_->glyph(code), draw_->metrics().descent, smoothing);
  int cx = measure_->glyph(code).advance;
  if (origin.x < 0) cx -= origin.x;
  if (origin.y < 0) cx -= origin.y;
  return cx;
}

// The same step down as a line broken inside a word.
void MessageWindow::wrapLine() {
  cursor_.x = 0;
  cursor_.y += shadow_.y + lineSpacing_ + measure_->metrics().height;
  wrapped_ = true;
}

// A space that does not fit ends the line and is not drawn, nor is one at the start of a line
// the layout broke: a wrapped line starts with its word, flush left.
std::optional<MessageWindow::Character> MessageWindow::dropSpaces(std::optional<Character> c) {
  while (c && c->length == 1 && c->code == ' ') {
    if (cursor_.x != 0 || !wrapped_) {
      const std::int64_t cx = layoutAdvance(c->code);
      if (cursor_.x + cx + shadow_.x <= area_.width()) break;
      wrapLine();
    }
    c = takeCharacter();
  }
  return c;
}

// Whether the word starting with `c` (just taken) misses the rest of this line but fits a line
// of its own. It is measured as far as the text shows it: through an inserted string into the
// message after it, up to an escape code, which may do anything.
bool MessageWindow::breaksBeforeWord(const Character& c) {
  const std::int64_t width = area_.width();
  std::int64_t here = cursor_.x;
  std::int64_t fresh = 0;
  bool fitsHere = true;
  const std::string* source = c.fromInserted ? &inserted_ : &text_;
  std::size_t pos = c.fromInserted ? insertedPos_ : textPos_;
  std::uint16_t code = c.code;
  for (;;) {
    const std::int64_t cx = layoutAdvance(code);
    // Longer than a line: it is cut where it stands, as every word is when wrapping is off.
    if (fresh + cx + shadow_.x > width) return false;
    fitsHere = fitsHere && here + cx + shadow_.x <= width;
    here += charSpacing_ + cx + shadow_.x;
    fresh += charSpacing_ + cx + shadow_.x;
    if (source == &inserted_ && pos >= inserted_.size()) {
      source = &text_;
      pos = textPos_;
    }
    if (pos >= source->size()) break;
    const auto next = static_cast<unsigned char>((*source)[pos]);
    if (!isWordByte(next) || (source == &text_ && next == '\\')) break;
    code = next;
    ++pos;
  }
  return !fitsHere;
}

void MessageWindow::wrapBeforeWord(const Character& c) {
  const bool startsWord = c.length == 1 && isWordByte(static_cast<unsigned char>(c.code));
  if (startsWord && !inWord_ && cursor_.x != 0 && breaksBeforeWord(c)) wrapLine();
}

void MessageWindow::noteDrawn(const Character& c) {
  inWord_ = c.length == 1 && isWordByte(static_cast<unsigned char>(c.code));
  wrapped_ = false;
}

}  // namespace morvanta
