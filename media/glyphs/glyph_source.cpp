/*
 * Maps CP932 character codes to rendered glyphs through FreeType, with a blank fallback whenever
 * no font can be used. GlyphSource::create wraps the FreeType library in FontGlyphSource, whose
 * face() opens each kind, height and weight once and keeps it in a map. An OutlineFace converts
 * each code to one Unicode code point, renders it, and caches the result; codes it cannot render
 * are linked to one shared missing-glyph box. Both face types measure strings by walking the CP932
 * bytes and summing the glyph advances.
 */
#include "media/glyphs/glyph_source.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "common/ascii_case.h"
#include "common/cp932.h"
#include "media/glyphs/font_lookup.h"
#include "media/glyphs/freetype_face.h"
#include "media/glyphs/glyph_cache.h"

namespace morvanta {
namespace {

// A lead byte in the last position counts as a one-byte character, so callers never read past the
// end.
std::size_t charLength(std::string_view cp932, std::size_t at) {
  return isCp932LeadByte(static_cast<unsigned char>(cp932[at])) && at + 1 < cp932.size() ? 2 : 1;
}

// Whether `needle` starts at a character boundary of `text`; a trail byte can look like
// an ASCII letter or like the lead byte of another character.
bool containsAligned(std::string_view text, std::string_view needle) {
  // Stepping by whole characters means matches are tried only at character starts; near the end,
  // substr gives a shorter piece that cannot equal the needle.
  for (std::size_t at = 0; at < text.size(); at += charLength(text, at)) {
    if (equalIgnoringAsciiCase(text.substr(at, needle.size()), needle)) return true;
  }
  return false;
}

// Exactly one code point, or nullopt.
std::optional<char32_t> decodeOneUtf8(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  // The length comes from the lead byte alone. For example, a lead byte of 0xE3 means three bytes,
  // so the mask 0x0F keeps its low four bits and each trail byte then adds six more.
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // Rejects input that holds more or less than one character, such as a conversion that yields two
  // code points.
  if (utf8.size() != length) return std::nullopt;
  constexpr std::array<unsigned char, 5> kLeadMask{0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t ch = lead & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) ch = (ch << 6) | (utf8[i] & 0x3F);
  return ch;
}

// Rebuilds the CP932 bytes from the code. A high byte that is not a lead byte cannot start a
// two-byte character, so the code has no Unicode value.
std::optional<char32_t> unicodeOf(std::uint16_t code) {
  std::string bytes;
  if (code > 0xFF) {
    if (!isCp932LeadByte(static_cast<unsigned char>(code >> 8))) return std::nullopt;
    bytes += static_cast<char>(code >> 8);
  }
  bytes += static_cast<char>(code & 0xFF);
  auto utf8 = cp932ToUtf8(bytes);
  return utf8 ? decodeOneUtf8(*utf8) : std::nullopt;
}

// Codes are built as lead × 256 + trail, the form that GlyphFace::glyph expects.
int sumAdvances(GlyphFace& face, std::string_view cp932) {
  int width = 0;
  for (std::size_t at = 0; at < cp932.size();) {
    const std::size_t length = charLength(cp932, at);
    const auto first = static_cast<unsigned char>(cp932[at]);
    const auto code = static_cast<std::uint16_t>(
        length == 2 ? first << 8 | static_cast<unsigned char>(cp932[at + 1]) : first);
    width += face.glyph(code).advance;
    at += length;
  }
  return width;
}

class OutlineFace final : public GlyphFace {
 public:
  explicit OutlineFace(std::unique_ptr<FreeTypeFace> face) : face_(std::move(face)) {}

  const FontMetrics& metrics() const override { return face_->metrics(); }

  const Glyph& glyph(std::uint16_t code) override {
    // Rendered codes and missing codes are both linked in the cache, so FreeType is asked about
    // each code at most once.
    if (const Glyph* cached = cache_.find(code)) return *cached;
    const std::optional<char32_t> ch = unicodeOf(code);
    std::optional<Glyph> rendered = ch ? face_->renderChar(*ch) : std::nullopt;
    if (rendered) return cache_.store(code, std::move(*rendered));
    // The cache stores a pointer to the box, which stays valid because missing_ is assigned only
    // once and lives as long as the face.
    const Glyph& box = missing();
    cache_.link(code, box);
    return box;
  }

  int textWidth(std::string_view cp932) override { return sumAdvances(*this, cp932); }

 private:
  const Glyph& missing() {
    if (!missing_) missing_ = face_->renderMissing();
    return *missing_;
  }

  std::unique_ptr<FreeTypeFace> face_;
  GlyphCache cache_;
  std::optional<Glyph> missing_;  // rendered once, shared by every code without a glyph
};

// Stands in when no font can be used: nothing is drawn, but every character takes the
// room a fixed-pitch Japanese face would give it.
class BlankFace final : public GlyphFace {
 public:
  explicit BlankFace(int height) {
    metrics_.height = height;
    // For height 16, ascent is 14, descent 2, the narrow advance 8 and the wide advance 16.
    metrics_.ascent = height - height / 8;
    metrics_.descent = height - metrics_.ascent;
    narrow_.advance = height / 2;
    wide_.advance = height;
  }

  const FontMetrics& metrics() const override { return metrics_; }
  const Glyph& glyph(std::uint16_t code) override { return code > 0xFF ? wide_ : narrow_; }
  int textWidth(std::string_view cp932) override { return sumAdvances(*this, cp932); }

 private:
  FontMetrics metrics_;
  Glyph narrow_;
  Glyph wide_;
};

class FontGlyphSource final : public GlyphSource {
 public:
  explicit FontGlyphSource(std::unique_ptr<FreeTypeLibrary> library)
      : library_(std::move(library)) {}

  GlyphFace& face(FaceKind kind, int height, bool bold) override {
    // Clamping happens before the lookup, so heights 0 and -5 share the height-1 entry.
    height = std::clamp(height, 1, 512);
    auto& slot = faces_[std::make_tuple(kind, height, bold)];
    // A BlankFace from a failed open is cached too, so that open is not tried again for the same
    // key.
    if (!slot) slot = open(kind, height, bold);
    return *slot;
  }

 private:
  std::unique_ptr<GlyphFace> open(FaceKind kind, int height, bool bold) {
    if (!library_) return std::make_unique<BlankFace>(height);
    if (const std::optional<FontFile>& file = fontFile(kind)) {
      if (auto face = library_->openFace(*file, height, bold))
        return std::make_unique<OutlineFace>(std::move(face));
    }
    return std::make_unique<BlankFace>(height);
  }

  const std::optional<FontFile>& fontFile(FaceKind kind) {
    // Mincho uses slot 1; every other kind uses slot 0.
    auto& file = fontFiles_[kind == FaceKind::Mincho ? 1 : 0];
    // The outer optional records whether the lookup has run. An empty inner value means no file
    // was found, and that result is remembered.
    if (!file) file = lookup_.find(kind);
    return *file;
  }

  // Declared first so that it outlives every face opened through it.
  std::unique_ptr<FreeTypeLibrary> library_;
  FontLookup lookup_;
  std::array<std::optional<std::optional<FontFile>>, 2> fontFiles_;  // looked up once
  // Faces are held by unique_ptr, so references returned by face() stay valid while the map grows.
  std::map<std::tuple<FaceKind, int, bool>, std::unique_ptr<GlyphFace>> faces_;
};

}  // namespace

// Both needles match only at character starts, and ASCII letters match in either case.
FaceKind faceKindForName(std::string_view cp932FaceName) {
  constexpr std::string_view kMinchoKanji = "\x96\xBE\x92\xA9";  // 明朝 in CP932
  return containsAligned(cp932FaceName, kMinchoKanji) || containsAligned(cp932FaceName, "Mincho")
             ? FaceKind::Mincho
             : FaceKind::Gothic;
}

// A null library from FreeTypeLibrary::create is accepted here; every face opened without it is a
// BlankFace.
std::unique_ptr<GlyphSource> GlyphSource::create() {
  return std::make_unique<FontGlyphSource>(FreeTypeLibrary::create());
}

}  // namespace morvanta
