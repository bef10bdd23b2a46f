/*
 * Copies part of a bottom-up, three-byte-per-pixel BGR frame into a 32-bit image row by row. A
 * consistency check and clipping first decide which rectangle is safe to read and write.
 */
#include "platform/qt/qt_frame_copy.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace morvanta {
namespace {

bool frameIsConsistent(const FrameView& frame) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  if (frame.stride < frame.width * 3) return false;
  const auto needed =
      static_cast<std::size_t>(frame.stride) * static_cast<std::size_t>(frame.height);
  return frame.bytes.size() >= needed;
}

constexpr std::uint32_t kOpaque = 0xff000000u;

std::uint32_t load32(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Four pixels (twelve bytes) from three word loads: a byte at a time, the copy took a
// millisecond of the way to the first picture.
void copyRow(const std::uint8_t* bgr, int count, QRgb* out) {
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= count; i += 4, bgr += 12) {
      const std::uint32_t a = load32(bgr), b = load32(bgr + 4), c = load32(bgr + 8);
      // In a little-endian word the bytes B, G and R land at bits 0, 8 and 16, which is where QRgb
      // keeps blue, green and red; the fourth byte starts the next pixel.
      out[i] = kOpaque | (a & 0xffffffu);
      out[i + 1] = kOpaque | (a >> 24) | ((b & 0xffffu) << 8);
      out[i + 2] = kOpaque | (b >> 16) | ((c & 0xffu) << 16);
      out[i + 3] = kOpaque | (c >> 8);
    }
  }
  // Leftover pixels, and every pixel on big-endian hosts, go one at a time.
  for (; i < count; ++i, bgr += 3) out[i] = qRgb(bgr[2], bgr[1], bgr[0]);
}

}  // namespace

Rect clipToFrame(const FrameView& frame, Rect area, QSize image) {
  if (!frameIsConsistent(frame)) return {};
  Rect clipped{std::max(area.left, 0), std::max(area.top, 0),
               std::min({area.right, frame.width, image.width()}),
               std::min({area.bottom, frame.height, image.height()})};
  if (clipped.empty()) return {};
  return clipped;
}

Rect copyFrameToImage(const FrameView& frame, Rect area, QImage& image) {
  const Rect clipped = clipToFrame(frame, area, image.size());
  if (clipped.empty() || image.format() != QImage::Format_RGB32) return {};
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    const std::uint8_t* source = frame.rowFromTop(y) + clipped.left * 3;
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(y)) + clipped.left;
    copyRow(source, clipped.width(), target);
  }
  return clipped;
}

}  // namespace morvanta
