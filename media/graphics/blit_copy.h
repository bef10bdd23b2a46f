#pragma once
// The bit-block copy that the platform's drawing offered: any depth to any depth.

#include "media/graphics/blits.h"

namespace morvanta {

// Copies the rectangle, clipped as the blits clip (clipBlit, so a size of 0 or less
// extends towards smaller coordinates), converting the pixels to the destination's
// depth. Copies within one surface may overlap. Returns the clipped rectangle.
ClippedBlit blockCopy(Surface& dst, int dstX, int dstY, int width, int height, const Surface& src,
                      int srcX, int srcY);

}  // namespace morvanta
