/*
 * MessageWindow keeps three layers of the same size. under_ holds the target's pixels beneath the
 * window, backLayer_ holds them after the backdrop treatment, and textLayer_ holds the back layer
 * with the text drawn over it. Show captures under_, builds the back layer and starts the text
 * layer from it. Hide and put-aside restore under_, and bring-back re-shows the text layer without
 * rebuilding it. showLayer copies a clipped part of a layer to the target at its position and
 * hands the same rectangle, in target coordinates, to present. applyFont picks a measuring face
 * and a drawing face, which is doubled when smoothing.
 */
#include "media/message_window/message_window.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "media/graphics/blit_copy.h"
#include "media/graphics/blits.h"

namespace morvanta {
namespace {

constexpr int kInitialFontHeight = 14;

// The smoothed face is drawn at twice the height. A height too large to double asks for the
// tallest face, as every height past the glyph source's limit already does.
int doubledHeight(int height) {
  // The doubling is done in 64 bits and clamped. For example, a height of 2^30 becomes INT_MAX.
  return int(std::clamp<std::int64_t>(std::int64_t(height) * 2, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()));
}

// The six colour indices map to slots 0-5. Any other index gives -1, which setColour ignores and
// colour reads as 0.
int colourSlot(int index) {
  switch (index) {
    case kTextColour:
      return 0;
    case kHighlightColour:
      return 1;
    case kChoiceColour:
      return 2;
    case kTextShadowColour:
      return 3;
    case kHighlightShadowColour:
      return 4;
    case kChoiceShadowColour:
      return 5;
    default:
      return -1;
  }
}

// A scenario may place the window and its text anywhere; beyond this it shows nowhere either
// way, and sums of a place, a text position and a layer coordinate stay inside an int.
constexpr int kFarthest = 1 << 24;

int withinReach(int v) {
  return std::clamp(v, -kFarthest, kFarthest);
}

Rect withinReach(Rect r) {
  return Rect{withinReach(r.left), withinReach(r.top), withinReach(r.right), withinReach(r.bottom)};
}

}  // namespace

MessageWindow::MessageWindow(GlyphSource& glyphs, const BackdropSpec& backdrop, WindowTarget target,
                             BlitContext context)
    : glyphs_(glyphs), target_(std::move(target)), blit_(std::move(context)) {
  // The position is clamped once here, so the sums in present and showLayer stay within an int.
  target_.position = Point{withinReach(target_.position.x), withinReach(target_.position.y)};
  // An empty rectangle makes the text area the whole window.
  setFrame(backdrop, Rect{});
  // The window starts with face 0 at height 14, not bold, with no flags.
  applyFont(0, kInitialFontHeight, false, 0);
}

// ---- state and frame ----

void MessageWindow::makeLayers(Size size) {
  // The layers are recreated, so any text drawn before is lost.
  size_ = size;
  under_.create(size.width, size.height);
  backLayer_.create(size.width, size.height);
  textLayer_.create(size.width, size.height);
}

void MessageWindow::setFrame(const std::optional<BackdropSpec>& backdrop, Rect textArea) {
  if (backdrop) {
    mode_ = backdrop->mode;
    level_ = backdrop->level;
    if (mode_ == Backdrop::Picture) {
      // A missing or uncopyable picture is released, and the layers then take whatever size the
      // released picture reports.
      if (!backdrop->picture || !copySurface(picture_, *backdrop->picture)) picture_.release();
      makeLayers({picture_.width(), picture_.height()});
    } else {
      picture_.release();
      makeLayers(backdrop->size);
    }
  }
  // Without a backdrop, setFrame keeps the mode and layers and changes only the text area. An
  // all-zero rectangle means the whole window.
  const bool whole =
      textArea.left == 0 && textArea.top == 0 && textArea.right == 0 && textArea.bottom == 0;
  area_ = whole ? Rect{0, 0, size_.width, size_.height} : withinReach(textArea);
}

void MessageWindow::buildBackLayer() {
  // The parameters read under_ and write backLayer_ for the brightness and composite cases.
  BlitParams p = copyParams(backLayer_, 0, 0, size_.width, size_.height, under_, 0, 0);
  switch (mode_) {
    case Backdrop::Picture:
      if (!picture_.alpha()) {
        // A picture without alpha replaces what lies under the window entirely.
        blockCopy(backLayer_, 0, 0, size_.width, size_.height, picture_, 0, 0);
        return;
      }
      p.overlay = &picture_;
      // Otherwise the picture is composited over under_ through its own alpha plane.
      setCompositeThroughPlane(p, *picture_.alpha());
      compositeBlit(blit_, p);
      return;
    case Backdrop::Lightened:
    case Backdrop::Darkened:
      // Lightened goes towards white and Darkened uses mode 0, by level_.
      setBrightness(p, level_, mode_ == Backdrop::Lightened ? kTowardsWhite : 0);
      brightnessBlit(blit_, p);
      return;
    case Backdrop::None:
      blockCopy(backLayer_, 0, 0, size_.width, size_.height, under_, 0, 0);
      return;
  }
}

void MessageWindow::present(Rect area) {
  if (target_.present) {
    // Layer coordinates are shifted by the window position to target coordinates.
    target_.present(Rect{area.left + target_.position.x, area.top + target_.position.y,
                         area.right + target_.position.x, area.bottom + target_.position.y});
  }
}

void MessageWindow::showLayer(const Surface& layer, Rect area) {
  // A scenario's text area may reach past the layers; only what lies on them can change.
  area = Rect{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, size_.width),
              std::min(area.bottom, size_.height)};
  if (!target_.surface || area.empty()) return;
  blockCopy(*target_.surface, target_.position.x + area.left, target_.position.y + area.top,
            area.width(), area.height(), layer, area.left, area.top);
  present(area);
}

void MessageWindow::setState(WindowRequest request) {
  const Rect whole{0, 0, size_.width, size_.height};
  switch (request) {
    case WindowRequest::Show:
      if (display_ != WindowDisplay::Hidden) return;
      if (target_.surface) {
        // The target is captured before anything is drawn, so Hide can put it back.
        blockCopy(under_, 0, 0, size_.width, size_.height, *target_.surface, target_.position.x,
                  target_.position.y);
      }
      buildBackLayer();
      blockCopy(textLayer_, 0, 0, size_.width, size_.height, backLayer_, 0, 0);
      showLayer(textLayer_, whole);
      // Each show starts the text at the top left.
      cursor_ = {};
      display_ = WindowDisplay::Shown;
      return;
    case WindowRequest::Hide:
    case WindowRequest::PutAside:
      // Hide and PutAside both act only on a shown window. After Hide only Show brings it back,
      // with a rebuild; after PutAside only BringBack does, with the text kept.
      if (display_ != WindowDisplay::Shown) return;
      showLayer(under_, whole);
      display_ = request == WindowRequest::Hide ? WindowDisplay::Hidden : WindowDisplay::Aside;
      return;
    case WindowRequest::BringBack:
      if (display_ != WindowDisplay::Aside) return;
      showLayer(textLayer_, whole);
      display_ = WindowDisplay::Shown;
      return;
  }
}

// ---- style ----

void MessageWindow::applyFont(int face, int height, bool bold, std::uint32_t flags) {
  face_ = face;
  fontHeight_ = height;
  bold_ = bold;
  fontFlags_ = flags;
  const FaceKind kind = face == 0 ? FaceKind::Gothic : FaceKind::Mincho;
  measure_ = &glyphs_.face(kind, height, bold);
  // Smoothing measures at the asked height but draws at double, and glyph_plane halves the result.
  draw_ = (flags & kFontSmoothing) ? &glyphs_.face(kind, doubledHeight(height), bold) : measure_;
  // The cell is the width of "WW" by the face height, at least 1x1.
  cell_.create(std::max(1, measure_->textWidth("WW")), std::max(1, measure_->metrics().height));
  // The shadow flag gives an offset of (2, 2), which setShadowOffset may change only while the
  // flag is set.
  shadow_ = (flags & kFontShadow) ? Point{2, 2} : Point{0, 0};
}

void MessageWindow::setColour(int index, std::uint32_t colorref) {
  const int slot = colourSlot(index);
  // Only the low 24 colour bits are kept.
  if (slot >= 0) colours_[slot] = colorref & 0xFFFFFF;
}

std::uint32_t MessageWindow::colour(int index) const {
  const int slot = colourSlot(index);
  return slot >= 0 ? colours_[slot] : 0;
}

void MessageWindow::setShadowOffset(int dx, int dy) {
  if (fontFlags_ & kFontShadow) shadow_ = {dx, dy};
}

// ---- text ----

void MessageWindow::setText(std::string_view text, std::size_t length) {
  // A length of 0, or one past the end, takes the whole text.
  if (length == 0 || length > text.size()) length = text.size();
  text_.assign(text.substr(0, length));
  // A zero byte ends the text, as it ends a C string.
  if (const auto zero = text_.find('\0'); zero != std::string::npos) text_.resize(zero);
  textPos_ = 0;
}

int MessageWindow::lineHeight() const {
  // The shadow's y offset adds to each line, so shadows do not overlap the next line.
  return shadow_.y + fontHeight_ + lineSpacing_;
}

void MessageWindow::newLine() {
  cursor_.x = 0;
  cursor_.y += lineHeight();
  // A line break asked for ends the word and starts a line whose spaces are the text's own.
  inWord_ = false;
  wrapped_ = false;
}

void MessageWindow::clearWindow() {
  if (display_ != WindowDisplay::Shown) return;
  // This resets the whole window from the back layer, while clearTextArea below resets only area_.
  blockCopy(textLayer_, 0, 0, size_.width, size_.height, backLayer_, 0, 0);
  showLayer(textLayer_, Rect{0, 0, size_.width, size_.height});
  cursor_ = {};
}

void MessageWindow::clearTextArea() {
  if (display_ != WindowDisplay::Shown) return;
  blockCopy(textLayer_, area_.left, area_.top, area_.width(), area_.height(), backLayer_,
            area_.left, area_.top);
  showLayer(textLayer_, area_);
  cursor_ = {};
}

}  // namespace morvanta
