// Drawing characters: taking them from the text, escape codes, glyph placement, line and
// page breaks, and the blend of each glyph (and its shadow) onto the text layer.

#include "common/cp932.h"
#include "media/graphics/blits.h"
#include "media/message_window/glyph_plane.h"
#include "media/message_window/message_window.h"

namespace morvanta {

std::optional<MessageWindow::Character> MessageWindow::takeCharacter() {
  const bool fromInserted = insertedPos_ < inserted_.size();
  if (!fromInserted) {
    inserted_.clear();
    insertedPos_ = 0;
    if (textPos_ >= text_.size()) return std::nullopt;
  }
  const std::string& source = fromInserted ? inserted_ : text_;
  std::size_t& pos = fromInserted ? insertedPos_ : textPos_;
  const auto lead = static_cast<unsigned char>(source[pos]);
  Character c;
  c.fromInserted = fromInserted;
  // A lead byte that ends the text stands alone: nothing past the text is read.
  if (isCp932LeadByte(lead) && pos + 1 < source.size()) {
    c.code = std::uint16_t(lead << 8 | static_cast<unsigned char>(source[pos + 1]));
    c.length = 2;
  } else {
    c.code = lead;
    c.length = 1;
  }
  pos += c.length;
  return c;
}

void MessageWindow::putBack(const Character& c) {
  (c.fromInserted ? insertedPos_ : textPos_) -= c.length;
}

void MessageWindow::renderGlyph(std::uint16_t code) {
  const bool smoothing = (fontFlags_ & kFontSmoothing) != 0;
  const Point origin =
      renderGlyphPlane(draw_->glyph(code), draw_->metrics().descent, smoothing, plane_);
  glyphOrigin_ = origin;
}

void MessageWindow::blendGlyph(int x, int y, std::uint32_t colour, const Surface& below) {
  if (plane_.width <= 0 || plane_.height <= 0) return;
  cell_.fill(colour);
  // The whole glyph plane is the pattern's one tile: the glyph's shape cut out of its colour.
  BlitParams p = overlayParams(textLayer_, x, y, plane_.width, plane_.height, below, cell_);
  p.plane = &plane_;
  setPatternTile(p, {0, 0, plane_.width, plane_.height});
  patternBlendBlit(blit_, p);
}

DrawResult MessageWindow::drawNextCharacter() {
  if (display_ != WindowDisplay::Shown) return DrawResult::WindowNotShown;
  std::optional<Character> c = takeCharacter();
  if (wrapAtSpaces_) c = dropSpaces(c);
  if (!c) return DrawResult::TextEnded;

  if (!c->fromInserted && c->length == 1 && char(c->code) == '\\') {
    const std::string_view rest = std::string_view(text_).substr(textPos_ - 1);
    EscapeOutcome outcome = escape_ ? escape_(*this, rest) : EscapeOutcome{};
    const std::size_t consumed = std::clamp<std::size_t>(outcome.consumed, 1, rest.size());
    textPos_ += consumed - 1;
    if (outcome.stop) return DrawResult::Stopped;
    if (outcome.inserted) {
      inserted_ = std::move(*outcome.inserted);
      insertedPos_ = 0;
    }
    return DrawResult::EscapeDone;
  }

  if (wrapAtSpaces_) wrapBeforeWord(*c);
  renderGlyph(c->code);
  int cx = measure_->glyph(c->code).advance;
  const int cy = measure_->metrics().height;
  if (glyphOrigin_.x < 0) {
    cx -= glyphOrigin_.x;
    glyphOrigin_.x = 0;
  }
  // A glyph reaching below its cell widens its advance: the vertical overhang goes into cx
  // just as the horizontal one does, and the glyph is drawn from the cell's bottom. It
  // looks like a slip, but the games' line breaks were laid out with this advance; taking
  // it out would move where their lines wrap.
  if (glyphOrigin_.y < 0) {
    cx -= glyphOrigin_.y;
    glyphOrigin_.y = 0;
  }
  if (cursor_.x + cx + shadow_.x > area_.width()) {
    cursor_.x = 0;
    cursor_.y += shadow_.y + lineSpacing_ + cy;
  }
  if (cursor_.y + cy + shadow_.y > area_.height()) {
    cursor_ = {};
    putBack(*c);
    return DrawResult::PageFull;
  }

  const int x = area_.left + cursor_.x + glyphOrigin_.x;
  const int y = area_.top + cursor_.y + cy - glyphOrigin_.y;
  const bool shadowed = (fontFlags_ & kFontShadow) != 0;
  if (shadowed) blendGlyph(x + shadow_.x, y + shadow_.y, colour(kTextShadowColour), backLayer_);
  blendGlyph(x, y, colour(kTextColour), shadowed ? textLayer_ : backLayer_);
  if (!batch_) {
    showLayer(textLayer_, Rect{x, y, x + plane_.width + shadow_.x, y + plane_.height + shadow_.y});
  }
  cursor_.x += charSpacing_ + cx + shadow_.x;
  if (wrapAtSpaces_) noteDrawn(*c);
  // An inserted string at the very end of a message is still drawn to its end.
  const bool ended = textPos_ >= text_.size() && insertedPos_ >= inserted_.size();
  return ended ? DrawResult::LastCharDrawn : DrawResult::CharDrawn;
}

DrawResult MessageWindow::drawRestOfPage() {
  batch_ = true;
  DrawResult result;
  for (;;) {
    result = drawNextCharacter();
    if (result == DrawResult::Stopped) {
      result = DrawResult::CharDrawn;
      break;
    }
    if (result != DrawResult::CharDrawn && result != DrawResult::EscapeDone) break;
  }
  batch_ = false;
  // A hidden window keeps its text to itself.
  if (display_ == WindowDisplay::Shown) showLayer(textLayer_, area_);
  return result;
}

}  // namespace morvanta
