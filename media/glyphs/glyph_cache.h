#pragma once
// Rendered glyphs of one face by character code. Lookups are two array indexings, so a
// cached character costs next to nothing while typing; references stay valid for the
// cache's lifetime, so a layout may hold on to a glyph while it renders others.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include "media/glyphs/glyph_source.h"

namespace morvanta {

class GlyphCache {
 public:
  const Glyph* find(std::uint16_t code) const {
    const auto& page = pages_[code >> 8];
    return page ? (*page)[code & 0xFF] : nullptr;
  }

  const Glyph& store(std::uint16_t code, Glyph glyph) {
    const Glyph& stored = glyphs_.emplace_back(std::move(glyph));
    link(code, stored);
    return stored;
  }

  // Many codes may share one glyph (every unmapped code shows the same box).
  void link(std::uint16_t code, const Glyph& glyph) {
    auto& page = pages_[code >> 8];
    if (!page) page = std::make_unique<Page>();
    (*page)[code & 0xFF] = &glyph;
  }

 private:
  using Page = std::array<const Glyph*, 256>;
  std::deque<Glyph> glyphs_;
  std::array<std::unique_ptr<Page>, 256> pages_;
};

}  // namespace morvanta
