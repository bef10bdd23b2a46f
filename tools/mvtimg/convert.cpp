/*
 * Converts between file bytes and the tool's Picture. readPicture recognises PNG by its signature
 * and an A-plane by its leading "A " bytes, and passes anything else to the engine's image
 * decoder. The encoders build on the conversions in picture.cpp.
 */
#include "tools/mvtimg/convert.h"

#include "media/graphics/image_decoder.h"
#include "tools/mvtimg/png_io.h"
#include "tools/mvtimg/sg_encoder.h"

namespace morvanta::mvtimg {
namespace {

bool startsWith(std::span<const std::uint8_t> bytes, char a, char b) {
  return bytes.size() >= 2 && bytes[0] == std::uint8_t(a) && bytes[1] == std::uint8_t(b);
}

}  // namespace

std::optional<Picture> readPicture(std::span<const std::uint8_t> bytes) {
  if (isPng(bytes)) return decodePng(bytes);
  if (startsWith(bytes, 'A', ' ')) {
    std::optional<AlphaPlane> plane = decodeAlphaPlane(bytes);
    if (!plane) return std::nullopt;
    return pictureFromAlphaPlane(*plane);
  }
  Surface surface;
  if (!decodeImage(surface, bytes)) return std::nullopt;
  return pictureFromSurface(surface);
}

std::optional<std::vector<std::uint8_t>> pictureToSg(const Picture& picture, int rowsPerBlock) {
  std::optional<Surface> surface = surfaceFromPicture(picture);
  if (!surface) return std::nullopt;
  // Without alpha the SG gets no plane; with alpha, the plane from alphaPlaneFromPicture goes in
  // with the colours.
  if (!picture.hasAlpha) return encodeSg(*surface, nullptr, rowsPerBlock);
  const AlphaPlane plane = alphaPlaneFromPicture(picture);
  return encodeSg(*surface, &plane, rowsPerBlock);
}

std::optional<std::vector<std::uint8_t>> pictureToAPlane(const Picture& picture, int rowsPerBlock) {
  return encodeAPlane(alphaPlaneFromPicture(picture), rowsPerBlock);
}

std::optional<std::vector<std::uint8_t>> toPng(std::span<const std::uint8_t> bytes) {
  std::optional<Picture> picture = readPicture(bytes);
  if (!picture) return std::nullopt;
  // The A-plane test is repeated here so that such input is written as one grey channel; otherwise
  // its picture, having no alpha, would be written as RGB.
  return encodePng(*picture, startsWith(bytes, 'A', ' '));
}

}  // namespace morvanta::mvtimg
