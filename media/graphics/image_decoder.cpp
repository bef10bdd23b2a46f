/*
 * Chooses a decoder from the first two bytes of the source: "BM" and "SG" for pictures, "A " and
 * "BM" for alpha planes. The File and span overloads only wrap their input in an ImageSource.
 */
#include "media/graphics/image_decoder.h"

#include <array>

#include "media/graphics/bitmap_decoder.h"
#include "media/graphics/sg_decoder.h"

namespace morvanta {
namespace {

std::optional<std::array<std::uint8_t, 2>> signature(const ImageSource& source) {
  std::array<std::uint8_t, 2> bytes{};
  // A source whose first two bytes cannot be read has no signature and matches no format.
  if (!source.read(0, bytes)) return std::nullopt;
  return bytes;
}

bool is(const std::optional<std::array<std::uint8_t, 2>>& sig, char a, char b) {
  return sig && (*sig)[0] == std::uint8_t(a) && (*sig)[1] == std::uint8_t(b);
}

}  // namespace

bool decodeImage(Surface& surface, const ImageSource& source) {
  // The surface is emptied before the signature is read, so an unrecognised or unreadable
  // signature returns false with the surface empty.
  surface.release();
  const auto sig = signature(source);
  if (is(sig, 'B', 'M')) return decodeBitmap(source, surface);
  if (is(sig, 'S', 'G')) return decodeSgImage(source, surface);
  return false;
}

bool decodeImage(Surface& surface, File& file, std::uint64_t offset) {
  return decodeImage(surface, ImageSource(file, offset));
}

bool decodeImage(Surface& surface, std::span<const std::uint8_t> bytes) {
  return decodeImage(surface, ImageSource(bytes));
}

std::optional<AlphaPlane> decodeAlphaPlane(const ImageSource& source) {
  const auto sig = signature(source);
  if (is(sig, 'A', ' ')) return decodeAPlane(source);
  if (is(sig, 'B', 'M')) return decodeBitmapAlphaPlane(source);
  return std::nullopt;
}

std::optional<AlphaPlane> decodeAlphaPlane(File& file, std::uint64_t offset) {
  return decodeAlphaPlane(ImageSource(file, offset));
}

std::optional<AlphaPlane> decodeAlphaPlane(std::span<const std::uint8_t> bytes) {
  return decodeAlphaPlane(ImageSource(bytes));
}

}  // namespace morvanta
