// Images and alpha planes from arbitrary bytes: bitmaps, SG images and A-planes.

#include <cstdint>
#include <span>

#include "media/graphics/image_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morvanta;
  const std::span<const std::uint8_t> bytes(data, size);
  Surface surface;
  if (decodeImage(surface, bytes)) {
    // A decoded picture is whole: its memory and its plane match its size.
    const std::size_t w = std::size_t(surface.width());
    const std::size_t h = std::size_t(surface.height());
    if (surface.pixels().size() != std::size_t(surface.pitch()) * h) __builtin_trap();
    const auto& plane = surface.alpha();
    if (plane && (std::size_t(plane->width) != w || std::size_t(plane->height) != h ||
                  plane->opacity.size() != w * h)) {
      __builtin_trap();
    }
  }
  (void)decodeAlphaPlane(bytes);
  return 0;
}
