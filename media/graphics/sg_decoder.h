#pragma once
// The engine's compressed formats: SG colour images (with an optional alpha plane) and
// stand-alone A-planes.

#include <optional>

#include "media/graphics/image_source.h"
#include "media/graphics/surface.h"

namespace morvanta {

// `source` starts at the "SG" signature. On failure the surface is left empty.
bool decodeSgImage(const ImageSource& source, Surface& surface);

// `source` starts at the "A " signature.
std::optional<AlphaPlane> decodeAPlane(const ImageSource& source);

}  // namespace morvanta
