#pragma once
// Glyphs of the Japanese faces the games name, as 65-level coverage bitmaps with the
// placement metrics a Windows glyph-outline call gives. The faces are found through
// fontconfig ("ＭＳ ゴシック" → IPA Gothic, "ＭＳ 明朝" → IPA Mincho) and rasterised by
// FreeType. Rendered glyphs are cached per face, height, weight and code, so a page never
// rasterises the same character twice.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace morvanta {

enum class FaceKind { Gothic, Mincho };

// The face a CP932 face name stands for: "ＭＳ 明朝" (and any name with "明朝" or
// "Mincho") is Mincho, everything else Gothic.
FaceKind faceKindForName(std::string_view cp932FaceName);

struct FontMetrics {
  int height = 0;   // cell height: ascent + descent, equal to the requested height
  int ascent = 0;   // above the baseline
  int descent = 0;  // below the baseline, positive
};

struct Glyph {
  int width = 0;  // black box; 0 × 0 for a character that draws nothing (a space)
  int height = 0;
  int originX = 0;                   // left edge of the black box from the pen position
  int originY = 0;                   // top edge of the black box above the baseline
  int advance = 0;                   // the character's text extent (cx)
  std::vector<std::uint8_t> levels;  // width × height coverage levels 0–64, top row first
};

// One face at one cell height and weight, with its glyph cache.
class GlyphFace {
 public:
  virtual ~GlyphFace() = default;
  virtual const FontMetrics& metrics() const = 0;
  // `code` is lead byte × 256 + trail byte for a two-byte CP932 character, else the byte.
  // Codes CP932 does not map, or the face lacks, give the face's missing-glyph box.
  virtual const Glyph& glyph(std::uint16_t code) = 0;
  // Width of a CP932 string (sum of advances), as a text-extent call measures it.
  virtual int textWidth(std::string_view cp932) = 0;
};

// Owns the font engine and every face opened through it; faces live as long as it.
class GlyphSource {
 public:
  // Never null. Without a usable font engine or font file every face it opens is
  // blank: zero-sized glyphs that still advance by half the height (one byte) or the
  // height (two bytes), so layout goes on.
  static std::unique_ptr<GlyphSource> create();
  virtual ~GlyphSource() = default;
  // The same face, height and weight give the same object (and its cache) again.
  // Heights are clamped to 1..512.
  virtual GlyphFace& face(FaceKind kind, int height, bool bold) = 0;
};

}  // namespace morvanta
