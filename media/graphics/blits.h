#pragma once
// The pixel arithmetic of the engine: every primitive clips with clipBlit, walks the
// clipped rectangle from its top row and draws nothing when it is empty. They work on
// 24-bit surfaces only; with a surface of another depth, or without a surface or plane
// that the operation reads, they draw nothing. Divisions round towards minus infinity.

#include "media/graphics/blit_params.h"

namespace morvanta {

struct ClippedBlit {
  int dstX = 0;
  int dstY = 0;
  int width = 0;
  int height = 0;
  int srcX = 0;
  int srcY = 0;
  int overlayX = 0;
  int overlayY = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// The destination, source and (when present) overlay rectangles, each clipped to its
// own surface and then to each other in destination coordinates. A missing dst or src
// clips to nothing.
ClippedBlit clipBlit(const BlitParams& params);

// Towards white (kTowardsWhite) or black by the level out of 128 (setBrightness);
// kComplementLevel uses 128 - level instead.
void brightnessBlit(BlitContext& context, const BlitParams& params);

// src towards overlay by the level out of 128; the mode (setBlend, setKeyedBlend) picks
// plain, keyed or alpha-modulated (plane, in overlay coordinates).
void blendBlit(BlitContext& context, const BlitParams& params);

// overlay over src: through plane, in overlay coordinates (setCompositeThroughPlane), or
// showing src where the overlay has the key colour (setCompositeKey).
void compositeBlit(BlitContext& context, const BlitParams& params);

// src towards overlay through a tile of plane (setPatternTile).
void patternBlendBlit(BlitContext& context, const BlitParams& params);

// The negative of src.
void invertBlit(BlitContext& context, const BlitParams& params);

}  // namespace morvanta
