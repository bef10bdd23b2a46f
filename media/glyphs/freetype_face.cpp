#include "media/glyphs/freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdint>

namespace morvanta {
namespace {

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// Light hinting snaps the horizontal strokes of kana and kanji to whole pixel rows,
// which keeps 14-28 px text crisp where unhinted outlines smear every stroke over two
// rows; it leaves widths and advances alone, so spacing stays as designed. Embedded
// bitmaps are skipped: they are bi-level, and the window blends grey coverage.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

struct VerticalExtent {
  long ascent = 0;  // font units
  long descent = 0;
};

// A Windows font sized by a positive height fits winAscent + winDescent into the cell;
// fonts without a usable OS/2 table are measured by their hhea line metrics instead.
// The faces the games name have a cell exactly one em high, so a full-width character
// advances by the font height and lines break where the games expect. The IPA faces'
// hhea metrics have the same property (their OS/2 Windows metrics are taller), so hhea
// comes first.
VerticalExtent designExtent(FT_Face face) {
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if (hhea && hhea->Ascender - hhea->Descender > 0) return {hhea->Ascender, -hhea->Descender};
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
    return {os2->usWinAscent, os2->usWinDescent};
  if (face->ascender - face->descender > 0) return {face->ascender, -face->descender};
  return {face->units_per_EM, 0};
}

std::uint8_t toLevel(unsigned char coverage) {
  return static_cast<std::uint8_t>((coverage * 64 + 127) / 255);
}

Glyph copyBitmap(const FT_GlyphSlotRec& slot) {
  const FT_Bitmap& bitmap = slot.bitmap;
  Glyph glyph;
  if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
    return glyph;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.originX = slot.bitmap_left;
  glyph.originY = slot.bitmap_top;
  glyph.levels.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
  const long stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (int y = 0; y < glyph.height; ++y) {
    // A negative pitch stores the bottom row first.
    const long row = bitmap.pitch < 0 ? glyph.height - 1 - y : y;
    const unsigned char* src = bitmap.buffer + row * stride;
    std::uint8_t* dst = glyph.levels.data() + std::size_t(y) * std::size_t(glyph.width);
    for (int x = 0; x < glyph.width; ++x) dst[x] = toLevel(src[x]);
  }
  return glyph;
}

int roundFixed16(FT_Fixed value) {
  return static_cast<int>((value + 0x8000) >> 16);
}

}  // namespace

struct FreeTypeFace::Impl {
  FacePtr face;
  FontMetrics metrics;
  FT_Pos emboldenBy = 0;  // 26.6 pixels; 0 for normal weight

  std::optional<Glyph> renderIndex(FT_UInt index) {
    if (FT_Load_Glyph(face.get(), index, kLoadFlags) != 0) return std::nullopt;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return std::nullopt;
    if (emboldenBy > 0) {
      // The outline grows on both sides; moving it right by half keeps the left side
      // bearing, as the simulated bold of the faces the games name does.
      FT_Outline_Embolden(&slot->outline, emboldenBy);
      FT_Outline_Translate(&slot->outline, emboldenBy / 2, 0);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
    Glyph glyph = copyBitmap(*slot);
    // The design advance, not the hinted one, so strings measure the same at any hinting.
    glyph.advance = roundFixed16(slot->linearHoriAdvance + emboldenBy * 1024);
    return glyph;
  }
};

FreeTypeFace::FreeTypeFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FreeTypeFace::~FreeTypeFace() = default;

const FontMetrics& FreeTypeFace::metrics() const {
  return impl_->metrics;
}

std::optional<Glyph> FreeTypeFace::renderChar(char32_t ch) {
  const FT_UInt index = FT_Get_Char_Index(impl_->face.get(), ch);
  if (index == 0) return std::nullopt;
  return impl_->renderIndex(index);
}

Glyph FreeTypeFace::renderMissing() {
  auto glyph = impl_->renderIndex(0);
  if (glyph) return std::move(*glyph);
  Glyph empty;
  empty.advance = impl_->metrics.height / 2;
  return empty;
}

struct FreeTypeLibrary::Impl {
  LibraryPtr library;
};

FreeTypeLibrary::FreeTypeLibrary(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FreeTypeLibrary::~FreeTypeLibrary() = default;

std::unique_ptr<FreeTypeLibrary> FreeTypeLibrary::create() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->library.reset(library);
  return std::make_unique<FreeTypeLibrary>(std::move(impl));
}

std::unique_ptr<FreeTypeFace> FreeTypeLibrary::openFace(const FontFile& file, int height,
                                                        bool bold) {
  FT_Face opened = nullptr;
  if (FT_New_Face(impl_->library.get(), file.path.c_str(), file.index, &opened) != 0)
    return nullptr;
  auto impl = std::make_unique<FreeTypeFace::Impl>();
  impl->face.reset(opened);
  if (!FT_IS_SCALABLE(opened) || opened->units_per_EM == 0) return nullptr;
  if (FT_Select_Charmap(opened, FT_ENCODING_UNICODE) != 0) return nullptr;

  // The cell (ascent + descent) is exactly the requested height; the em is what that
  // leaves, as with a Windows font created with a positive height.
  const VerticalExtent extent = designExtent(opened);
  const long cell = extent.ascent + extent.descent;
  FontMetrics& m = impl->metrics;
  m.height = height;
  const long ascent = (2L * height * extent.ascent + cell) / (2 * cell);
  m.ascent = static_cast<int>(std::clamp<long>(ascent, 0, height));
  m.descent = height - m.ascent;
  const FT_F26Dot6 em = (64L * height * opened->units_per_EM + cell / 2) / cell;
  if (FT_Set_Char_Size(opened, 0, em > 0 ? em : 1, 72, 72) != 0) return nullptr;
  if (bold) impl->emboldenBy = (64L * height + 12) / 24;
  return std::make_unique<FreeTypeFace>(std::move(impl));
}

}  // namespace morvanta
