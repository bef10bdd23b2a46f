// Message layout with spacing and an inset text area, over a face of hand-made glyphs
// whose placement metrics include the unusual ones: a box left of the pen position and a
// box wholly below the cell.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/message_window/message_window.h"

namespace morvanta {
namespace {

// Cell height 16: ascent 13, descent 3.
class BoxFace final : public GlyphFace {
 public:
  BoxFace() {
    glyphs_['A'] = box(4, 5, 1, 10, 8);  // an ordinary glyph
    glyphs_['B'] = box(3, 4, -2, 8, 6);  // starts 2 left of the pen
    glyphs_['C'] = box(2, 2, 0, -6, 5);  // top 6 below the baseline, 3 below the cell
  }
  const FontMetrics& metrics() const override { return metrics_; }
  const Glyph& glyph(std::uint16_t code) override {
    const auto it = glyphs_.find(code);
    return it == glyphs_.end() ? blank_ : it->second;
  }
  int textWidth(std::string_view cp932) override { return 8 * int(cp932.size()); }

 private:
  static Glyph box(int width, int height, int originX, int originY, int advance) {
    return Glyph{width,   height,  originX,
                 originY, advance, std::vector<std::uint8_t>(std::size_t(width * height), 64)};
  }
  FontMetrics metrics_{16, 13, 3};
  std::map<std::uint16_t, Glyph> glyphs_;
  Glyph blank_{0, 0, 0, 0, 8, {}};
};

class BoxGlyphs final : public GlyphSource {
 public:
  GlyphFace& face(FaceKind, int, bool) override { return face_; }

 private:
  BoxFace face_;
};

constexpr Point kWindowAt{10, 20};
constexpr std::uint32_t kGrey = 0x808080;
// White through opacity 255 over grey 128: 128 + floor(255 * 127 / 256) = 254.
constexpr std::uint32_t kInk = 0xFEFEFE;

class MessageLayout : public testing::Test {
 protected:
  void SetUp() override {
    screen_.create(640, 480);
    screen_.fill(kGrey);
    BackdropSpec backdrop;
    backdrop.mode = Backdrop::None;
    backdrop.size = {300, 100};
    window_ = std::make_unique<MessageWindow>(
        glyphs_, backdrop, WindowTarget{&screen_, kWindowAt, {}}, BlitContext(crt_, 0));
    window_->setState(WindowRequest::Show);
    window_->applyFont(0, 16, false, 0);
    // The text area starts at (5, 7) inside the window and is 30 x 40.
    window_->setFrame(std::nullopt, Rect{5, 7, 35, 47});
    window_->setCharacterSpacing(3);
    window_->setLineSpacing(4);
  }

  std::uint32_t screenPixel(int x, int y) const {
    const std::uint8_t* p = screen_.row(y) + 3 * x;
    return std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16;
  }

  CrtRandom crt_;
  BoxGlyphs glyphs_;
  Surface screen_;
  std::unique_ptr<MessageWindow> window_;
};

struct Step {
  DrawResult result;
  Point cursor;
};

// Each character: X = area left + cursor x + origin x, Y = area top + cursor y + 16 -
// (origin y + descent); the cursor then moves by 3 + cx. A negative origin is added to cx
// and becomes 0, the vertical one as well as the horizontal one: the games' line breaks
// were made with that advance.
TEST_F(MessageLayout, SpacingAndAnInsetAreaPlaceEveryGlyph) {
  window_->setText("ABCAAAA");
  const Step steps[] = {
      // A at (5 + 0 + 1, 7 + 0 + 16 - 13) = (6, 10); cx 8.
      {DrawResult::CharDrawn, {11, 0}},
      // B: origin x -2 makes cx 6 + 2 = 8 and the origin 0: (5 + 11, 7 + 16 - 11) = (16, 12).
      {DrawResult::CharDrawn, {22, 0}},
      // C: origin y -6 + 3 = -3 makes cx 5 + 3 = 8 and the origin 0, so its top is the
      // cell's bottom: (5 + 22, 7 + 16) = (27, 23). 22 + 8 = 30 fits the line exactly.
      {DrawResult::CharDrawn, {33, 0}},
      // 33 + 8 > 30: the next line is 0 + 4 + 16 down. A at (6, 7 + 20 + 3) = (6, 30).
      {DrawResult::CharDrawn, {11, 20}},
      {DrawResult::CharDrawn, {22, 20}},  // (17, 30)
      {DrawResult::CharDrawn, {33, 20}},  // (28, 30)
      // The third line would start at 40, and 40 + 16 > 40.
      {DrawResult::PageFull, {0, 0}},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(window_->drawNextCharacter(), steps[i].result) << "character " << i;
    EXPECT_EQ(window_->cursor(), steps[i].cursor) << "character " << i;
  }
  // The glyph boxes in window coordinates: left, top, right, bottom.
  const Rect inked[] = {{6, 10, 10, 15}, {16, 12, 19, 16}, {27, 23, 29, 25},
                        {6, 30, 10, 35}, {17, 30, 21, 35}, {28, 30, 32, 35}};
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 50; ++x) {
      bool ink = false;
      for (const Rect& r : inked) ink |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      ASSERT_EQ(screenPixel(kWindowAt.x + x, kWindowAt.y + y), ink ? kInk : kGrey)
          << "window x " << x << " y " << y;
    }
  }
}

}  // namespace
}  // namespace morvanta
