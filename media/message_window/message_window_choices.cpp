// Selection lists inside the message window: one choice per line in the choice colours,
// the one under the pointer redrawn in the highlight colours.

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

void MessageWindow::hoverChoice(Point client) {
  const int hit = hitChoice(client);
  hovered_ = hit;
  if (hit == highlighted_) return;
  batch_ = true;
  if (highlighted_ >= 0) {
    const Rect r = choiceRects_[std::size_t(highlighted_)];
    blockCopy(textLayer_, area_.left + r.left, area_.top + r.top, r.width(), r.height(), backLayer_,
              area_.left + r.left, area_.top + r.top);
    drawChoice(choiceTexts_[std::size_t(highlighted_)], {r.left, r.top}, colour(kChoiceColour),
               colour(kChoiceShadowColour));
  }
  if (hit >= 0) {
    const Rect r = choiceRects_[std::size_t(hit)];
    drawChoice(choiceTexts_[std::size_t(hit)], {r.left, r.top}, colour(kHighlightColour),
               colour(kHighlightShadowColour));
  }
  batch_ = false;
  showLayer(textLayer_, area_);
  highlighted_ = hit;
}

int MessageWindow::pickChoice(Point client) {
  const int hit = hitChoice(client);
  if (hit < 0) return -1;
  clearWindow();
  choiceTexts_.clear();
  choiceRects_.clear();
  highlighted_ = hovered_ = -1;
  return hit;
}

}  // namespace morvanta
