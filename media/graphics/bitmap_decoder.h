#pragma once
// Windows bitmap files (uncompressed, bottom-up, 1/4/8/16/24/32 bits per pixel), as
// pictures and as alpha planes taken from their blue channel.

#include <optional>

#include "media/graphics/image_source.h"
#include "media/graphics/surface.h"

namespace morvanta {

// `source` starts at the "BM" signature. The surface keeps the file's bit count and
// colour table; on failure it is left empty.
bool decodeBitmap(const ImageSource& source, Surface& surface);

// The bitmap converted to 24 bits; its blue bytes are the opacities.
std::optional<AlphaPlane> decodeBitmapAlphaPlane(const ImageSource& source);

}  // namespace morvanta
