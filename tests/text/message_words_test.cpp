// Wrapping at spaces. The layout of the games breaks a line before whichever character does
// not fit; a game that asks has its ASCII words moved whole instead. The lines are read back
// from what the window presents, over a face whose every glyph is a box as tall as its
// character's number, so each presented rectangle names its character and its place.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "media/message_window/message_window.h"

namespace morvanta {
namespace {

constexpr int kStep = 6;      // every single-byte character's advance
constexpr int kCell = 100;    // cell height, and so the line height
constexpr int kDescent = 4;   // below the baseline
constexpr int kColumns = 10;  // the text area is 60 wide: ten single-byte characters
constexpr int kLines = 4;     // and 400 high: four lines
constexpr Point kWindowAt{10, 10};

// Heights 1-94 are the printable ASCII characters; these are Japanese, double-byte ones two
// columns wide and half-width kana one.
struct Japanese {
  int height;
  const char* utf8;
  int columns;
};
constexpr Japanese kJapanese[] = {
    {95, "あ", 2}, {96, "い", 2}, {97, "ｶ", 1}, {98, "ﾀ", 1}, {99, "ﾅ", 1}};

class LetterFace final : public GlyphFace {
 public:
  LetterFace() {
    for (int b = 0x21; b < 0x7F; ++b) glyphs_[std::uint16_t(b)] = box(4, b - 0x20, kStep);
    for (const Japanese& j : kJapanese) {
      std::uint16_t code = 0;
      for (const char byte : cp932Text(j.utf8)) {
        code = std::uint16_t(code << 8 | std::uint8_t(byte));
      }
      glyphs_[code] = box(10, j.height, j.columns * kStep);
    }
  }
  const FontMetrics& metrics() const override { return metrics_; }
  const Glyph& glyph(std::uint16_t code) override {
    const auto it = glyphs_.find(code);
    return it == glyphs_.end() ? blank_ : it->second;
  }
  int textWidth(std::string_view cp932) override { return 8 * int(cp932.size()); }

 private:
  // A box one pixel right of the pen, standing on the cell's bottom.
  static Glyph box(int width, int height, int advance) {
    return Glyph{width,   height,
                 1,       height - kDescent,
                 advance, std::vector<std::uint8_t>(std::size_t(width * height), 64)};
  }
  FontMetrics metrics_{kCell, kCell - kDescent, kDescent};
  std::map<std::uint16_t, Glyph> glyphs_;
  Glyph blank_{0, 0, 0, 0, kStep, {}};
};

class LetterGlyphs final : public GlyphSource {
 public:
  GlyphFace& face(FaceKind, int, bool) override { return face_; }

 private:
  LetterFace face_;
};

// What a message looked like: its lines, page after page (a page holds kLines), each line
// to its last ink, in UTF-8.
using Lines = std::vector<std::string>;

class MessageWords : public testing::Test {
 protected:
  void SetUp() override {
    screen_.create(640, 480);
    BackdropSpec backdrop;
    backdrop.mode = Backdrop::None;
    backdrop.size = {100, 420};
    window_ = std::make_unique<MessageWindow>(
        glyphs_, backdrop,
        WindowTarget{&screen_, kWindowAt, [this](Rect r) { presented_.push_back(r); }},
        BlitContext(crt_, 0));
    window_->setState(WindowRequest::Show);
    window_->applyFont(0, kCell, false, 0);  // so that a line break steps as far as a wrap
    window_->setFrame(std::nullopt, Rect{0, 0, kColumns * kStep, kLines * kCell});
    // \n breaks the line, \s inserts a name, \i is a wait that the test goes on from.
    window_->setEscapeHandler([this](MessageWindow& w, std::string_view rest) {
      EscapeOutcome out;
      if (rest.size() > 1 && rest[1] == 'n') w.newLine();
      if (rest.size() > 1 && rest[1] == 's') out.inserted = name_;
      out.stop = rest.size() > 1 && rest[1] == 'i';
      return out;
    });
  }

  // Types the text a character at a time, turning the page when it is full.
  Lines type(const char* utf8, bool wrap) {
    window_->setWrapAtSpaces(wrap);
    window_->setText(cp932Text(utf8));
    std::map<int, std::map<int, Japanese>> cells;  // line, column: character
    int page = 0;
    for (int calls = 0; calls < 1000; ++calls) {
      presented_.clear();
      const DrawResult result = window_->drawNextCharacter();
      for (const Rect& r : presented_) {
        const int line = page * kLines + (r.bottom - kWindowAt.y - kCell) / kCell;
        const int column = (r.left - kWindowAt.x - 1) / kStep;
        cells[line][column] = Japanese{r.height(), nullptr, 1};
        for (const Japanese& j : kJapanese) {
          if (j.height == r.height()) cells[line][column] = j;
        }
      }
      if (result == DrawResult::PageFull) {
        window_->clearWindow();
        ++page;
      } else if (result == DrawResult::TextEnded || result == DrawResult::LastCharDrawn) {
        break;
      }
    }
    Lines lines;
    for (const auto& [line, columns] : cells) {
      lines.resize(std::size_t(line) + 1);
      std::string& text = lines.back();
      int at = 0;
      for (const auto& [column, character] : columns) {
        text.append(std::size_t(std::max(0, column - at)), ' ');
        text += character.utf8 ? std::string(character.utf8)
                               : std::string(1, char(0x20 + character.height));
        at = column + character.columns;
      }
    }
    return lines;
  }

  CrtRandom crt_;
  LetterGlyphs glyphs_;
  Surface screen_;
  std::unique_ptr<MessageWindow> window_;
  std::vector<Rect> presented_;
  std::string name_ = "Alexandra";
};

TEST_F(MessageWords, WordsMoveWholeOnlyWhenAskedAndEverythingElseBreaksAsBefore) {
  struct Case {
    const char* text;
    Lines off;  // the games' own layout, cut wherever the line is full
    Lines on;
  };
  const Case cases[] = {
      {"It was a dark and stormy night",
       {"It was a d", "ark and st", "ormy night"},
       {"It was a", "dark and", "stormy", "night"}},
      // The space that does not fit is drawn at the start of the next line, or dropped.
      {"aaaaaaaaaa bbb", {"aaaaaaaaaa", " bbb"}, {"aaaaaaaaaa", "bbb"}},
      // Spaces that start a wrapped line go; the text's own after a line break stay.
      {"abcdefgh   ij\\n kl", {"abcdefgh", " ij", " kl"}, {"abcdefgh", "ij", " kl"}},
      // A word longer than a line is cut where it stands, as before.
      {"to internationalization",
       {"to interna", "tionalizat", "ion"},
       {"to interna", "tionalizat", "ion"}},
      // The word moved to the next line is on the next page when this one is full.
      {"It was a dark and stormy night again",
       {"It was a d", "ark and st", "ormy night", " again"},
       {"It was a", "dark and", "stormy", "night", "again"}},
      // An inserted name is measured with what follows it up to the next space.
      {"Hi, \\s!", {"Hi, Alexan", "dra!"}, {"Hi,", "Alexandra!"}},
      // A wait between words, and one inside a word (which stays one word).
      {"one two \\ithree", {"one two th", "ree"}, {"one two", "three"}},
      {"one two\\ithree", {"one twothr", "ee"}, {"one twothr", "ee"}},
      // A double-byte character is a unit of its own, beside a word or not.
      {"ああああ abc", {"ああああ a", "bc"}, {"ああああ", "abc"}},
      {"ああああabc", {"ああああab", "c"}, {"ああああ", "abc"}},
      {"あああああい", {"あああああ", "い"}, {"あああああ", "い"}},
      {"ああああｶﾀｶﾅ", {"ああああｶﾀ", "ｶﾅ"}, {"ああああｶﾀ", "ｶﾅ"}},
  };
  for (const Case& c : cases) {
    for (const bool wrap : {false, true}) {
      window_->clearWindow();
      window_->setCursor(0, 0);
      EXPECT_EQ(type(c.text, wrap), wrap ? c.on : c.off) << c.text << (wrap ? " (on)" : " (off)");
    }
  }
}

// Japanese text on the fonts the engine finds, with spacing, a shadow and smoothing: the
// window asked to wrap at spaces draws every pixel where the games' own layout does.
TEST(MessageWordsJapanese, JapaneseTextIsLaidOutToThePixelAsBefore) {
  const char* texts[] = {
      "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめ"
      "した所でニャーニャー泣いていた事だけは記憶している。",
      "「はい、　そうです」\\nｶﾀｶﾅもﾊﾝｶｸで、全角の　空白も、句読点も。いつもの通りに折り返す。",
  };
  std::unique_ptr<GlyphSource> glyphs = GlyphSource::create();
  CrtRandom crt;
  for (const char* text : texts) {
    for (const std::uint32_t flags : {0u, kFontSmoothing | kFontShadow}) {
      Surface screens[2];
      std::vector<DrawResult> results[2];
      Point cursors[2];
      for (int on = 0; on < 2; ++on) {
        screens[on].create(640, 480);
        screens[on].fill(0x808080);
        BackdropSpec backdrop;
        backdrop.size = {300, 440};
        MessageWindow window(*glyphs, backdrop, WindowTarget{&screens[on], {20, 30}, {}},
                             BlitContext(crt, 0));
        window.setWrapAtSpaces(on == 1);
        window.setState(WindowRequest::Show);
        window.applyFont(0, 16, false, flags);
        window.setCharacterSpacing(1);
        window.setLineSpacing(2);
        window.setFrame(std::nullopt, Rect{8, 6, 8 + 157, 6 + 400});
        window.setEscapeHandler([](MessageWindow& w, std::string_view) {
          w.newLine();
          return EscapeOutcome{};
        });
        window.setText(cp932Text(text));
        for (DrawResult r = DrawResult::CharDrawn;
             r == DrawResult::CharDrawn || r == DrawResult::EscapeDone;) {
          r = window.drawNextCharacter();
          results[on].push_back(r);
        }
        cursors[on] = window.cursor();
      }
      EXPECT_EQ(results[0], results[1]) << text << " flags " << flags;
      EXPECT_EQ(cursors[0], cursors[1]) << text << " flags " << flags;
      EXPECT_GT(cursors[0].y, 0) << "the text wraps at all";
      EXPECT_TRUE(screens[0].pixels() == screens[1].pixels()) << text << " flags " << flags;
    }
  }
}

}  // namespace
}  // namespace morvanta
