/*
 * Reads and writes PNG through libpng's simplified interface; PngImage holds the png_image so that
 * every return path frees it. decodePng always asks for RGBA output and records separately whether
 * the file had alpha. encodePng packs the picture's leading channels into grey, RGB or RGBA and
 * writes to memory in two passes, first for the size and then for the bytes.
 */
#include "tools/mvtimg/png_io.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace morvanta::mvtimg {
namespace {

// The simplified libpng interface keeps its state in this record; freeing it is ours.
struct PngImage {
  png_image image{};
  // libpng needs the version set in the record before any call on it.
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

bool isPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
  // An input shorter than the eight signature bytes is never taken as PNG.
  return bytes.size() >= kSignature.size() &&
         std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
    return std::nullopt;
  }
  // Larger pictures than a surface can hold are refused before their memory is taken.
  if (png.image.width > png_uint_32(Surface::kMaxSide) ||
      png.image.height > png_uint_32(Surface::kMaxSide)) {
    return std::nullopt;
  }
  Picture picture;
  picture.hasAlpha = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Setting the format after the header is read asks libpng to convert any source format to four
  // bytes a pixel, matching Picture's layout.
  png.image.format = PNG_FORMAT_RGBA;
  picture.width = int(png.image.width);
  picture.height = int(png.image.height);
  picture.rgba.resize(PNG_IMAGE_SIZE(png.image));
  // A row stride of 0 lets libpng use the natural stride of width times four.
  if (!png_image_finish_read(&png.image, nullptr, picture.rgba.data(), 0, nullptr)) {
    return std::nullopt;
  }
  return picture;
}

std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture, bool grey) {
  PngImage png;
  png.image.width = png_uint_32(picture.width);
  png.image.height = png_uint_32(picture.height);
  // Grey keeps only the first byte, red; for a picture made from an A-plane, red equals green and
  // blue.
  png.image.format = grey ? PNG_FORMAT_GRAY : picture.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The picture holds four bytes a pixel; the file's format takes the leading ones.
  const int channels = int(PNG_IMAGE_PIXEL_CHANNELS(png.image.format));
  std::vector<std::uint8_t> packed(std::size_t(picture.width) * picture.height * channels);
  for (std::size_t i = 0, n = std::size_t(picture.width) * picture.height; i < n; ++i) {
    std::memcpy(&packed[i * channels], &picture.rgba[i * 4], std::size_t(channels));
  }
  png_alloc_size_t size = 0;
  // With a null buffer, this first call only reports the size needed.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, packed.data(), 0, nullptr)) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, packed.data(), 0, nullptr)) {
    return std::nullopt;
  }
  // out is trimmed to the size the second write reports.
  out.resize(size);
  return out;
}

}  // namespace morvanta::mvtimg
