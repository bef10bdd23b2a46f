#pragma once
// Which font file stands in for a face the games name. Only font_lookup.cpp talks to
// fontconfig.

#include <memory>
#include <optional>
#include <string>

#include "media/glyphs/glyph_source.h"

namespace morvanta {

struct FontFile {
  std::string path;
  int index = 0;  // face index inside a collection
};

// Finds the installed fonts that stand in for the faces. Reading fontconfig's
// configuration and font list is the slow part, so it is done once, on the first lookup,
// for every face looked up through the same object.
class FontLookup {
 public:
  FontLookup();
  ~FontLookup();
  FontLookup(const FontLookup&) = delete;
  FontLookup& operator=(const FontLookup&) = delete;

  // The installed font for the kind, or nullopt when no font with Japanese coverage is
  // found at all.
  std::optional<FontFile> find(FaceKind kind);

 private:
  struct Config;
  std::unique_ptr<Config> config_;
};

// One lookup with a configuration of its own.
std::optional<FontFile> findFontFile(FaceKind kind);

}  // namespace morvanta
