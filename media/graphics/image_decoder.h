#pragma once
// Decoding of the bodies in the graphics link file: Windows bitmaps, SG images (with
// their alpha planes) and stand-alone alpha planes. Reads are positioned and checked
// against the end of the file or span; damaged input fails and never reads outside it.

#include <cstdint>
#include <optional>
#include <span>

#include "common/file.h"
#include "media/graphics/image_source.h"
#include "media/graphics/surface.h"

namespace morvanta {

// Empties the surface, then decodes the image whose first byte is at the start of
// `source`: "BM" a bitmap (the file's bit count and colour table), "SG" a 24-bit picture
// with its alpha plane when it has one. False, with the surface empty, on any failure.
bool decodeImage(Surface& surface, const ImageSource& source);
bool decodeImage(Surface& surface, File& file, std::uint64_t offset);
bool decodeImage(Surface& surface, std::span<const std::uint8_t> bytes);

// An alpha plane stored as "A " (compressed) or "BM" (the bitmap's blue channel).
std::optional<AlphaPlane> decodeAlphaPlane(const ImageSource& source);
std::optional<AlphaPlane> decodeAlphaPlane(File& file, std::uint64_t offset);
std::optional<AlphaPlane> decodeAlphaPlane(std::span<const std::uint8_t> bytes);

}  // namespace morvanta
