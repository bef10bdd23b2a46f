/*
 * Tests MessageWindow with the real glyph source. Text is laid out one character at a time into an
 * area of the window, and DrawResult tells the caller whether a character, a page or the text
 * ended. Every change is presented through a callback that the fixture records. SetUp measures the
 * advance of あ and the cell height of the 14-pixel Gothic face, so expected positions follow the
 * font rather than fixed numbers.
 */
#include "media/message_window/message_window.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"

namespace morvanta {
namespace {

constexpr Point kWindowAt{10, 20};

class MessageWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    screen_.create(640, 480);
    screen_.fill(0x808080);
    glyphs_ = GlyphSource::create();
    window_ = make(Backdrop::None, 0);
    GlyphFace& face = glyphs_->face(FaceKind::Gothic, 14, false);
    // Measured from the face the window itself uses, so the positions below hold whatever the
    // installed font's metrics.
    advance_ = face.glyph(code("あ")).advance;
    cellHeight_ = face.metrics().height;
    ASSERT_GT(advance_, 0);
  }

  std::unique_ptr<MessageWindow> make(Backdrop mode, int level) {
    BackdropSpec backdrop;
    backdrop.mode = mode;
    backdrop.size = {300, 100};
    backdrop.level = level;
    // Records every screen rectangle the window presents, for the presentation tests.
    WindowTarget target{&screen_, kWindowAt, [this](Rect r) { presented_.push_back(r); }};
    return std::make_unique<MessageWindow>(*glyphs_, backdrop, target, BlitContext(crt_, 0));
  }

  static std::uint16_t code(const char* utf8) {
    const std::string b = cp932Text(utf8);
    // Packs a double-byte CP932 code with the lead byte high: bytes 0x83 0x5C give 0x835C.
    return std::uint16_t(static_cast<unsigned char>(b[0]) << 8 | static_cast<unsigned char>(b[1]));
  }

  void show() { window_->setState(WindowRequest::Show); }
  // The text area starts at the window's top-left corner and is width by height.
  void area(int width, int height) { window_->setFrame(std::nullopt, Rect{0, 0, width, height}); }
  void setText(const char* utf8) { window_->setText(cp932Text(utf8)); }

  std::uint32_t screenPixel(int x, int y) const {
    const auto& px = screen_.pixels();
    // Surface rows are stored bottom-up at three bytes a pixel, so screen row y lives at stored
    // row height - 1 - y.
    const std::size_t at =
        std::size_t(screen_.height() - 1 - y) * std::size_t(screen_.pitch()) + 3 * std::size_t(x);
    // As a COLORREF: red in the low byte.
    return std::uint32_t(px[at + 2]) | std::uint32_t(px[at + 1]) << 8 | std::uint32_t(px[at]) << 16;
  }

  CrtRandom crt_;
  Surface screen_;
  std::unique_ptr<GlyphSource> glyphs_;
  std::unique_ptr<MessageWindow> window_;
  std::vector<Rect> presented_;
  int advance_ = 0;
  int cellHeight_ = 0;
};

TEST_F(MessageWindowTest, NothingIsDrawnWhileHidden) {
  setText("あ");
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::WindowNotShown);
  EXPECT_EQ(window_->drawRestOfPage(), DrawResult::WindowNotShown);
  EXPECT_TRUE(presented_.empty());
}

TEST_F(MessageWindowTest, ACharacterEndingExactlyAtTheRightEdgeStaysOnTheLine) {
  show();
  // Exactly three advances wide. The third character ends on the right edge and stays on the line.
  // The fourth wraps, is drawn at the start of the next line, and leaves the cursor one advance
  // in.
  area(3 * advance_, 100);
  setText("ああああ");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(window_->drawNextCharacter(), DrawResult::CharDrawn);
  EXPECT_EQ(window_->cursor(), (Point{3 * advance_, 0}));
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::LastCharDrawn);
  EXPECT_EQ(window_->cursor(), (Point{advance_, cellHeight_}));
}

TEST_F(MessageWindowTest, PageFullWinsOverTheLineBreakAndTheCharacterStartsTheNextPage) {
  show();
  // One pixel short of two lines, so the second line never fits. The third character reports
  // PageFull without being drawn, and the cursor goes back to (0, 0).
  area(2 * advance_, 2 * cellHeight_ - 1);
  setText("あいう");
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::CharDrawn);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::CharDrawn);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::PageFull);
  EXPECT_EQ(window_->cursor(), (Point{0, 0}));
  // After clearWindow starts a new page, the held-back character is the first drawn on it.
  window_->clearWindow();
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::LastCharDrawn);
  EXPECT_EQ(window_->cursor(), (Point{advance_, 0}));
}

TEST_F(MessageWindowTest, ShadowAddsTwoToEveryAdvanceAndToTheLineHeight) {
  show();
  for (std::uint32_t flags : {kFontShadow, kFontShadow | kFontSmoothing}) {
    window_->applyFont(0, 14, false, flags);
    window_->setCursor(0, 0);
    setText("ああ");
    window_->drawRestOfPage();
    EXPECT_EQ(window_->cursor(), (Point{2 * (advance_ + 2), 0})) << flags;
    window_->newLine();
    // The line height follows the requested 14 plus 2 for the shadow, not the measured cell.
    EXPECT_EQ(window_->cursor(), (Point{0, 14 + 2})) << flags;
  }
}

TEST_F(MessageWindowTest, ANewMessageContinuesWhereThePreviousOneStopped) {
  show();
  setText("あ");
  EXPECT_EQ(window_->drawRestOfPage(), DrawResult::LastCharDrawn);
  setText("い");
  EXPECT_EQ(window_->drawRestOfPage(), DrawResult::LastCharDrawn);
  // setText does not move the cursor, so the second message starts right after the first.
  EXPECT_EQ(window_->cursor(), (Point{2 * advance_, 0}));
}

TEST_F(MessageWindowTest, TextEndsAtAZeroByteAndATrailByteOf5CIsNoEscape) {
  show();
  int escapes = 0;
  window_->setEscapeHandler([&](MessageWindow&, std::string_view) {
    ++escapes;
    return EscapeOutcome{};
  });
  // The explicit length 6 keeps the embedded zero byte. 0x5C as a trail byte belongs to its
  // double-byte character and is not a backslash escape.
  window_->setText(std::string("\x83\x5C"
                               "A\0BC",
                               6),
                   6);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::CharDrawn);  // ソ, one character
  // A is reported last because the zero byte after it ends the text.
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::LastCharDrawn);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::TextEnded);
  EXPECT_EQ(escapes, 0);
  // A lead byte that ends the text is drawn alone; nothing past it is read.
  window_->setText("\x82");
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::LastCharDrawn);
}

TEST_F(MessageWindowTest, AnInsertedStringIsDrawnToItsEndBeforeTheMessageEnds) {
  show();
  window_->setEscapeHandler([](MessageWindow&, std::string_view rest) {
    EscapeOutcome out;
    out.consumed = rest.size();
    out.inserted = cp932Text("アオイ\\");  // inserted text is never an escape itself
    return out;
  });
  window_->setText("\\s1;");
  // The handler consumes the whole escape. The four inserted characters then come out one at a
  // time, the fourth as LastCharDrawn.
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::EscapeDone);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::CharDrawn);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::CharDrawn);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::CharDrawn);
  EXPECT_EQ(window_->drawNextCharacter(), DrawResult::LastCharDrawn);
}

TEST_F(MessageWindowTest, AStopFromTheEscapeHandlerEndsThePageAsDrawn) {
  show();
  window_->setEscapeHandler([](MessageWindow&, std::string_view) {
    EscapeOutcome out;
    out.stop = true;
    return out;
  });
  setText("あ\\kい");
  // The stop ends this call after あ, reported as CharDrawn. The next call resumes after the escape
  // and draws い.
  EXPECT_EQ(window_->drawRestOfPage(), DrawResult::CharDrawn);
  EXPECT_EQ(window_->cursor(), (Point{advance_, 0}));
  EXPECT_EQ(window_->drawRestOfPage(), DrawResult::LastCharDrawn);
}

TEST_F(MessageWindowTest, TypingPresentsOnlyTheCellAndAPageAtOncePresentsTheArea) {
  show();
  presented_.clear();
  setText("あい");
  window_->drawNextCharacter();
  ASSERT_EQ(presented_.size(), 1u);
  // A single character presents about its own cell, at most two pixels wider than the advance.
  EXPECT_LE(presented_[0].width(), advance_ + 2);
  EXPECT_GT(presented_[0].width(), 0);
  presented_.clear();
  window_->drawRestOfPage();
  ASSERT_EQ(presented_.size(), 1u);
  // The rest of the page is presented once, as the whole 300 x 100 window in screen coordinates.
  EXPECT_EQ(presented_[0], (Rect{kWindowAt.x, kWindowAt.y, kWindowAt.x + 300, kWindowAt.y + 100}));
}

TEST_F(MessageWindowTest, BackdropsDarkenOrLightenTheScreenBehindTheWindow) {
  struct Case {
    Backdrop mode;
    int level;
    std::uint32_t pixel;
  };
  for (const Case& c :
       {Case{Backdrop::Darkened, 64, 0x404040}, Case{Backdrop::Lightened, 64, 0xBFBFBF},
        Case{Backdrop::None, 0, 0x808080}}) {
    screen_.fill(0x808080);
    window_ = make(c.mode, c.level);
    show();
    EXPECT_EQ(screenPixel(kWindowAt.x + 5, kWindowAt.y + 5), c.pixel) << int(c.mode);
    EXPECT_EQ(screenPixel(kWindowAt.x - 1, kWindowAt.y), 0x808080u);
    window_->setState(WindowRequest::Hide);
    EXPECT_EQ(screenPixel(kWindowAt.x + 5, kWindowAt.y + 5), 0x808080u);
  }
}

TEST_F(MessageWindowTest, AFontTooTallToDoubleIsSmoothedWithTheTallestFace) {
  // A window the tallest face fits in, drawing only into its own layers.
  BackdropSpec backdrop;
  backdrop.size = {600, 600};
  // With no target surface and no presenter, only the window's own layers are drawn.
  MessageWindow window(*glyphs_, backdrop, WindowTarget{}, BlitContext(crt_, 0));
  window.setState(WindowRequest::Show);
  const auto drawn = [&window](int height) {
    window.clearWindow();
    window.applyFont(0, height, false, kFontSmoothing);
    window.setText(cp932Text("あ"));
    EXPECT_EQ(window.drawRestOfPage(), DrawResult::LastCharDrawn) << height;
    return window.textLayer().pixels();
  };
  // 512 is taken as the tallest face; heights up to INT_MAX must give the same pixels as 512.
  const ZeroedBytes tallest = drawn(512);
  EXPECT_TRUE(drawn(1 << 30) == tallest);
  EXPECT_TRUE(drawn(std::numeric_limits<int>::max()) == tallest);
}

TEST_F(MessageWindowTest, PuttingAsideKeepsTheTextAndOnlyBringBackShowsItAgain) {
  show();
  window_->applyFont(0, 14, false, 0);
  setText("あああ");
  window_->drawRestOfPage();
  const Surface withText = window_->textLayer();
  window_->setState(WindowRequest::PutAside);
  EXPECT_EQ(window_->display(), WindowDisplay::Aside);
  window_->setState(WindowRequest::Show);  // show is only for a hidden window
  EXPECT_EQ(window_->display(), WindowDisplay::Aside);
  window_->setState(WindowRequest::BringBack);
  EXPECT_EQ(window_->display(), WindowDisplay::Shown);
  // Bringing back shows the kept text layer unchanged.
  EXPECT_EQ(window_->textLayer().pixels(), withText.pixels());
}

TEST_F(MessageWindowTest, ChoicesStartAtTheCursorOneLineEachAndEdgesAreOutside) {
  show();
  setText("あ");
  window_->drawRestOfPage();
  std::vector<std::string> texts = {cp932Text("いち"), cp932Text("に"), cp932Text("さん")};
  window_->layOutChoices(texts);
  const auto& rects = window_->choiceRects();
  ASSERT_EQ(rects.size(), 3u);
  // The first choice starts at the cursor after あ and runs two advances. Each choice takes one
  // 14-pixel line, and later ones start at x 0.
  EXPECT_EQ(rects[0], (Rect{advance_, 0, 3 * advance_, 14}));
  EXPECT_EQ(rects[1], (Rect{0, 14, advance_, 28}));
  EXPECT_EQ(rects[2], (Rect{0, 28, 2 * advance_, 42}));

  // Hover and pick take screen points, so window coordinates are offset by kWindowAt.
  auto client = [](int x, int y) { return Point{kWindowAt.x + x, kWindowAt.y + y}; };
  window_->hoverChoice(client(0, 14));
  EXPECT_EQ(window_->highlightedChoice(), 1);
  window_->hoverChoice(client(advance_, 14));  // right edge: outside
  EXPECT_EQ(window_->highlightedChoice(), -1);
  EXPECT_EQ(window_->pickChoice(client(0, 28 + 14)), -1);  // bottom edge: outside
  EXPECT_EQ(window_->pickChoice(client(advance_ - 1, 27)), 1);
  // A pick clears the choices and puts the cursor back at (0, 0).
  EXPECT_TRUE(window_->choiceRects().empty());
  EXPECT_EQ(window_->cursor(), (Point{0, 0}));
}

TEST_F(MessageWindowTest, HoverRedrawsTheHighlightedChoiceInItsColour) {
  show();
  window_->setColour(kChoiceColour, 0x0000FF);
  window_->setColour(kHighlightColour, 0x00FF00);
  window_->setColour(3, 0x123456);  // no such colour: nothing changes
  EXPECT_EQ(window_->colour(kTextColour), 0xFFFFFFu);
  window_->layOutChoices({cp932Text("■")});
  // Full opacity blends 255 of 256 steps towards the colour: within one level of it.
  auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
      if (d < -1 || d > 1) return false;
    }
    return true;
  };
  auto hasColour = [&](std::uint32_t colour) {
    // Scans the window's first 14-pixel line, one advance wide, where the single choice is drawn.
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < advance_; ++x)
        if (near(screenPixel(kWindowAt.x + x, kWindowAt.y + y), colour)) return true;
    return false;
  };
  EXPECT_TRUE(hasColour(0x0000FF));
  // Hovering inside the only choice redraws it in the highlight colour. Moving to (0, 0), outside
  // the window, draws it in the choice colour again.
  window_->hoverChoice({kWindowAt.x + 1, kWindowAt.y + 1});
  EXPECT_TRUE(hasColour(0x00FF00));
  EXPECT_FALSE(hasColour(0x0000FF));
  window_->hoverChoice({0, 0});
  EXPECT_TRUE(hasColour(0x0000FF));
}

}  // namespace
}  // namespace morvanta
