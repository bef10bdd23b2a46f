#pragma once

#include <string>

#include "media/graphics/image_source.h"

namespace morvanta {

// Why a picture did not decode, in a few words for a game maker ("bad header",
// "unsupported bit count 2", ...). Only asked after decoding failed.
std::string imageProblem(const ImageSource& source);

}  // namespace morvanta
