#pragma once
// Turns a rendered glyph (coverage levels 0–64) into the opacity plane the blits draw
// through, either as it is or halved from a glyph rendered at twice the size, which is
// how the smoothed fonts get their extra grey levels.

#include "media/glyphs/glyph_source.h"
#include "media/graphics/surface.h"
#include "platform/geometry.h"

namespace morvanta {

// Fills `plane` (resized; empty for a glyph without a black box) and returns the glyph
// origin: x from the pen position, y from the top of the character cell's descent line
// upwards, as the layout places it. `descent` is that of the face the glyph came from.
Point renderGlyphPlane(const Glyph& glyph, int descent, bool halved, AlphaPlane& plane);

// The origin renderGlyphPlane returns, without rendering: what measuring ahead needs.
Point glyphPlaneOrigin(const Glyph& glyph, int descent, bool halved);

}  // namespace morvanta
