#pragma once
// The message window: the part of the screen it covers (under layer), its background
// (back layer) and the background with the text drawn so far (text layer). Characters are
// drawn one at a time through a glyph plane in the text colour, optionally over a shadow,
// and each changed cell goes to the screen surface and the window at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/glyphs/glyph_source.h"
#include "media/graphics/blit_params.h"
#include "media/graphics/surface.h"
#include "platform/geometry.h"

namespace morvanta {

class MessageWindow;

enum class WindowDisplay : int { Shown = 1, Hidden = 2, Aside = 4 };

enum class DrawResult {
  CharDrawn,
  LastCharDrawn,
  TextEnded,
  PageFull,
  EscapeDone,
  WindowNotShown,
  Stopped,
};

enum class Backdrop : int { Picture = 1, Lightened = 2, Darkened = 3, None = 4 };

enum class WindowRequest { Show, Hide, PutAside, BringBack };

// Colour indexes of SetMessageColour.
enum ColourIndex : int {
  kTextColour = 0,
  kHighlightColour = 1,
  kChoiceColour = 2,
  kTextShadowColour = 10,
  kHighlightShadowColour = 11,
  kChoiceShadowColour = 12,
};

inline constexpr std::uint32_t kFontSmoothing = 1;
inline constexpr std::uint32_t kFontShadow = 2;

// What an escape code did: the bytes it consumed (at least 1), whether the window stops
// (a wait), and a string to draw in its place.
struct EscapeOutcome {
  std::size_t consumed = 2;
  bool stop = false;
  std::optional<std::string> inserted;
};

// Called with the text from the backslash on; may call back into the window (a line
// break, a clear while skipping).
using EscapeHandler = std::function<EscapeOutcome(MessageWindow&, std::string_view rest)>;

// Where the window draws: the screen surface, the window's place on it, and how a changed
// rectangle of that surface reaches the player's window.
struct WindowTarget {
  Surface* surface = nullptr;
  Point position;
  std::function<void(Rect)> present;
};

struct BackdropSpec {
  Backdrop mode = Backdrop::None;
  const Surface* picture = nullptr;  // Picture mode: copied, with its alpha plane
  Size size;                         // the other modes
  int level = 0;                     // out of 128
};

class MessageWindow {
 public:
  MessageWindow(GlyphSource& glyphs, const BackdropSpec& backdrop, WindowTarget target,
                BlitContext context);

  // ---- state and frame ----
  WindowDisplay display() const { return display_; }
  void setState(WindowRequest request);
  // A new backdrop (mode other than none resizes the layers), then the text area; an
  // all-zero area is the whole window.
  void setFrame(const std::optional<BackdropSpec>& backdrop, Rect textArea);
  Rect textArea() const { return area_; }
  Size size() const { return size_; }
  Point position() const { return target_.position; }
  Backdrop backdrop() const { return mode_; }
  int level() const { return level_; }

  // ---- style ----
  void applyFont(int face, int height, bool bold, std::uint32_t flags);
  void setCharacterSpacing(int pixels) { charSpacing_ = pixels; }
  void setLineSpacing(int pixels) { lineSpacing_ = pixels; }
  void setColour(int index, std::uint32_t colorref);
  std::uint32_t colour(int index) const;
  void setShadowOffset(int dx, int dy);
  Point shadowOffset() const { return shadow_; }
  std::uint32_t fontFlags() const { return fontFlags_; }
  int fontHeight() const { return fontHeight_; }
  int face() const { return face_; }
  bool bold() const { return bold_; }
  void setCursor(int x, int y) {
    cursor_ = {x, y};
    wrapped_ = false;
  }
  Point cursor() const { return cursor_; }
  void setEscapeHandler(EscapeHandler handler) { escape_ = std::move(handler); }

  // ---- text ----
  // Length 0 means up to the first zero byte. The cursor stays where it is.
  void setText(std::string_view text, std::size_t length = 0);
  DrawResult drawNextCharacter();
  DrawResult drawRestOfPage();
  void newLine();
  void clearWindow();
  void clearTextArea();

  // ---- words ----
  // Off (as the games were made): a line breaks before whichever character does not fit.
  // On, for a translation into a language written with spaces: a word (a run of ASCII
  // characters other than the space) that does not fit moves whole to the next line, a space
  // that would start a line so broken is dropped, and only a word longer than a line is cut.
  // Every other character (double-byte, half-width kana) is its own unit, as when off.
  void setWrapAtSpaces(bool on) { wrapAtSpaces_ = on; }
  bool wrapsAtSpaces() const { return wrapAtSpaces_; }

  // ---- choices ----
  void layOutChoices(const std::vector<std::string>& texts);
  // The highlight follows the pointer when it comes onto another choice (or off them all).
  void hoverChoice(Point client);
  // The highlight moved without the pointer (the keyboard); -1 or a choice's index.
  void highlightChoice(int index);
  // The index hit, or -1; a hit clears the window and forgets the choices.
  int pickChoice(Point client);
  // The highlighted choice picked as a hit would pick it; -1 when none is highlighted.
  int pickHighlightedChoice();
  int highlightedChoice() const { return highlighted_; }
  const std::vector<Rect>& choiceRects() const { return choiceRects_; }

  // Layers, for tests and saved pictures.
  const Surface& textLayer() const { return textLayer_; }
  const Surface& backLayer() const { return backLayer_; }

 private:
  struct Character {
    std::uint16_t code = 0;
    std::size_t length = 0;
    bool fromInserted = false;
  };

  void makeLayers(Size size);
  void buildBackLayer();
  void showLayer(const Surface& layer, Rect area);
  void present(Rect windowArea);
  std::optional<Character> takeCharacter();
  void putBack(const Character& c);
  void renderGlyph(std::uint16_t code);
  void blendGlyph(int x, int y, std::uint32_t colour, const Surface& below);
  void drawChoice(const std::string& text, Point at, std::uint32_t colour, std::uint32_t shadow);
  int hitChoice(Point client) const;
  void redrawHighlight(int index);
  int takeChoice(int index);
  int lineHeight() const;
  // Word wrapping (message_window_words.cpp); none of it runs while it is off.
  int layoutAdvance(std::uint16_t code);
  void wrapLine();
  std::optional<Character> dropSpaces(std::optional<Character> c);
  bool breaksBeforeWord(const Character& c);
  void wrapBeforeWord(const Character& c);
  void noteDrawn(const Character& c);

  GlyphSource& glyphs_;
  GlyphFace* measure_ = nullptr;
  GlyphFace* draw_ = nullptr;
  WindowTarget target_;
  BlitContext blit_;

  WindowDisplay display_ = WindowDisplay::Hidden;
  std::string text_;
  std::size_t textPos_ = 0;
  std::string inserted_;
  std::size_t insertedPos_ = 0;
  EscapeHandler escape_;

  Point cursor_;
  int charSpacing_ = 0;
  int lineSpacing_ = 0;
  Backdrop mode_ = Backdrop::None;
  int level_ = 0;
  Surface picture_;
  Surface under_, backLayer_, textLayer_;
  Surface cell_;
  Size size_;
  Rect area_;

  int fontHeight_ = 14;
  bool bold_ = false;
  int face_ = 0;
  std::uint32_t fontFlags_ = 0;
  Point shadow_;
  std::uint32_t colours_[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};

  AlphaPlane plane_;
  Point glyphOrigin_;
  bool batch_ = false;

  std::vector<std::string> choiceTexts_;
  std::vector<Rect> choiceRects_;
  int highlighted_ = -1;
  int hovered_ = -1;

  bool wrapAtSpaces_ = false;
  bool inWord_ = false;   // the last character drawn belongs to a word
  bool wrapped_ = false;  // the cursor starts a line the layout broke, nothing drawn on it yet
};

}  // namespace morvanta
