#pragma once
// The FreeType rasteriser behind our own types. Only freetype_face.cpp includes FreeType.

#include <memory>
#include <optional>

#include "media/glyphs/font_lookup.h"
#include "media/glyphs/glyph_source.h"

namespace morvanta {

// One font file at one cell height and weight.
class FreeTypeFace {
 public:
  struct Impl;
  explicit FreeTypeFace(std::unique_ptr<Impl> impl);
  ~FreeTypeFace();
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  const FontMetrics& metrics() const;
  // Nullopt when the face has no glyph for the character or cannot render it.
  std::optional<Glyph> renderChar(char32_t ch);
  // Glyph index 0: the box the font draws for characters it lacks.
  Glyph renderMissing();

 private:
  std::unique_ptr<Impl> impl_;
};

// The rasteriser instance; every face opened through it must be destroyed before it.
class FreeTypeLibrary {
 public:
  struct Impl;
  // Null when FreeType cannot start.
  static std::unique_ptr<FreeTypeLibrary> create();
  explicit FreeTypeLibrary(std::unique_ptr<Impl> impl);
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  // Null when the file cannot be opened as a scalable face.
  std::unique_ptr<FreeTypeFace> openFace(const FontFile& file, int height, bool bold);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace morvanta
