#pragma once
// Which font file stands in for a face the games name. Only font_lookup.cpp talks to
// fontconfig.

#include <optional>
#include <string>

#include "engine/text/glyph_source.h"

namespace morvanta {

struct FontFile {
  std::string path;
  int index = 0;  // face index inside a collection
};

// The installed font for the kind, or nullopt when no font with Japanese coverage is
// found at all.
std::optional<FontFile> findFontFile(FaceKind kind);

}  // namespace morvanta
