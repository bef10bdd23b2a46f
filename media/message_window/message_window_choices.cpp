// Selection lists inside the message window: one choice per line in the choice colours,
// the one under the pointer (or moved to with the keyboard) redrawn in the highlight colours.

#include "media/graphics/blit_copy.h"
#include "media/message_window/message_window.h"

namespace morvanta {

void MessageWindow::drawChoice(const std::string& text, Point at, std::uint32_t colour,
                               std::uint32_t shadow) {
  const std::uint32_t savedText = colours_[0];
  const std::uint32_t savedShadow = colours_[3];
  colours_[0] = colour;
  colours_[3] = shadow;
  setText(text);
  cursor_ = at;
  for (;;) {
    const DrawResult r = drawNextCharacter();
    if (r != DrawResult::CharDrawn && r != DrawResult::EscapeDone) break;
  }
  colours_[0] = savedText;
  colours_[3] = savedShadow;
}

void MessageWindow::layOutChoices(const std::vector<std::string>& texts) {
  if (display_ != WindowDisplay::Shown) return;
  choiceTexts_ = texts;
  choiceRects_.assign(texts.size(), Rect{});
  batch_ = true;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    Rect& rect = choiceRects_[i];
    rect.left = cursor_.x;
    rect.top = cursor_.y;
    drawChoice(texts[i], cursor_, colour(kChoiceColour), colour(kChoiceShadowColour));
    rect.right = cursor_.x;
    newLine();
    rect.bottom = cursor_.y - lineSpacing_;
  }
  batch_ = false;
  showLayer(textLayer_, area_);
  highlighted_ = hovered_ = -1;
}

int MessageWindow::hitChoice(Point client) const {
  const int x = client.x - target_.position.x - area_.left;
  const int y = client.y - target_.position.y - area_.top;
  for (std::size_t i = 0; i < choiceRects_.size(); ++i) {
    const Rect& r = choiceRects_[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return int(i);
  }
  return -1;
}

void MessageWindow::redrawHighlight(int index) {
  if (index == highlighted_) return;
  batch_ = true;
  if (highlighted_ >= 0) {
    const Rect r = choiceRects_[std::size_t(highlighted_)];
    blockCopy(textLayer_, area_.left + r.left, area_.top + r.top, r.width(), r.height(), backLayer_,
              area_.left + r.left, area_.top + r.top);
    drawChoice(choiceTexts_[std::size_t(highlighted_)], {r.left, r.top}, colour(kChoiceColour),
               colour(kChoiceShadowColour));
  }
  if (index >= 0) {
    const Rect r = choiceRects_[std::size_t(index)];
    drawChoice(choiceTexts_[std::size_t(index)], {r.left, r.top}, colour(kHighlightColour),
               colour(kHighlightShadowColour));
  }
  batch_ = false;
  showLayer(textLayer_, area_);
  highlighted_ = index;
}

void MessageWindow::hoverChoice(Point client) {
  const int hit = hitChoice(client);
  // Only the pointer coming onto another choice moves the highlight, so that one the
  // keyboard placed stays while the pointer rests. Without the keyboard the highlight is
  // always the hovered choice, and this is the same as following every hit.
  if (hit == hovered_) return;
  hovered_ = hit;
  redrawHighlight(hit);
}

void MessageWindow::highlightChoice(int index) {
  if (index < -1 || index >= int(choiceRects_.size())) return;
  redrawHighlight(index);
}

int MessageWindow::takeChoice(int index) {
  clearWindow();
  choiceTexts_.clear();
  choiceRects_.clear();
  highlighted_ = hovered_ = -1;
  return index;
}

int MessageWindow::pickChoice(Point client) {
  const int hit = hitChoice(client);
  return hit < 0 ? -1 : takeChoice(hit);
}

int MessageWindow::pickHighlightedChoice() {
  return highlighted_ < 0 ? -1 : takeChoice(highlighted_);
}

}  // namespace morvanta
