#pragma once

#include <QImage>

#include "platform/frame.h"
#include "platform/geometry.h"

namespace morvanta {

// The part of `area` that lies in the frame, in the image and in the frame's bytes;
// empty when the frame's bytes cannot hold the picture it claims.
Rect clipToFrame(const FrameView& frame, Rect area, QSize image);

// Copies `area` (clipped as above) from the bottom-up BGR frame into the same place in
// a 32-bit RGB image. Returns the rectangle actually copied.
Rect copyFrameToImage(const FrameView& frame, Rect area, QImage& image);

}  // namespace morvanta
