#include "media/graphics/sg_decoder.h"

#include <array>

#include "formats/image_format.h"
#include "media/graphics/image_decoder.h"
#include "media/graphics/sg_blocks.h"

namespace morvanta {
namespace {

// Every output byte takes at least one repeat flag, one bit of a body, so a picture needs
// a body byte for every eight of its bytes; pictures larger than the source could hold
// are refused before anything is allocated for them.
bool fitsSource(const ImageSource& source, std::uint64_t outputBytes) {
  return outputBytes / 8 <= source.size();
}

bool decodeSgInto(const ImageSource& source, Surface& surface) {
  std::array<std::uint8_t, SgHeader::kSize> bytes{};
  if (!source.read(0, bytes)) return false;
  const std::optional<SgHeader> header = SgHeader::parse(bytes);
  if (!header || header->version != kImageFormatVersion || header->width == 0 ||
      header->height == 0 || header->rowsPerBlock == 0) {
    return false;
  }
  if (!fitsSource(source, std::uint64_t(header->width) * header->height * 3)) return false;
  if (!surface.create(header->width, header->height, 24)) return false;
  const BlockLayout layout{header->dataOffset, header->bufferSize, header->rowsPerBlock,
                           header->width, header->height};
  // Stored rows run from the top, which is the last row in the surface's memory.
  if (!decodeBlocks<3>(source, layout, surface.row(0), -std::ptrdiff_t(surface.pitch()))) {
    return false;
  }
  if (header->alphaFlag != 1) return true;
  std::optional<AlphaPlane> plane = decodeAlphaPlane(source.from(header->alphaOffset));
  // The blits address the plane with the picture's coordinates, so a plane of another
  // size would be read outside its bytes.
  if (!plane || plane->width != surface.width() || plane->height != surface.height()) {
    return false;
  }
  surface.alpha() = std::move(plane);
  return true;
}

}  // namespace

bool decodeSgImage(const ImageSource& source, Surface& surface) {
  if (decodeSgInto(source, surface)) return true;
  surface.release();
  return false;
}

std::optional<AlphaPlane> decodeAPlane(const ImageSource& source) {
  std::array<std::uint8_t, APlaneHeader::kSize> bytes{};
  if (!source.read(0, bytes)) return std::nullopt;
  const std::optional<APlaneHeader> header = APlaneHeader::parse(bytes);
  if (!header || header->version != kImageFormatVersion || header->width == 0 ||
      header->height == 0 || header->rowsPerBlock == 0) {
    return std::nullopt;
  }
  if (!fitsSource(source, std::uint64_t(header->width) * header->height)) return std::nullopt;
  AlphaPlane plane;
  plane.width = header->width;
  plane.height = header->height;
  plane.opacity.assign(std::size_t(plane.width) * std::size_t(plane.height), 0);
  const BlockLayout layout{header->dataOffset, header->bufferSize, header->rowsPerBlock,
                           header->width, header->height};
  // Stored rows run from the bottom, which is also the plane's memory order.
  if (!decodeBlocks<1>(source, layout, plane.opacity.data(), plane.width)) return std::nullopt;
  return plane;
}

}  // namespace morvanta
