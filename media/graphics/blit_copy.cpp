#include "media/graphics/blit_copy.h"

#include <cstring>
#include <vector>

#include "media/graphics/blit_pixel_format.h"

namespace morvanta {
namespace {

enum class CopyKind { Bytes, Indices, Colours };

CopyKind copyKind(const Surface& dst, const Surface& src) {
  if (dst.bitCount() != src.bitCount()) return CopyKind::Colours;
  if (dst.bitCount() >= 16) return CopyKind::Bytes;
  // Palette indices carry over only between identical tables; otherwise the colours do.
  if (dst.colourTable() != src.colourTable()) return CopyKind::Colours;
  return dst.bitCount() == 8 ? CopyKind::Bytes : CopyKind::Indices;
}

void copyRow(Surface& dst, const Surface& src, const ClippedBlit& c, int i, CopyKind kind,
             std::vector<std::uint32_t>& buffer) {
  switch (kind) {
    case CopyKind::Bytes: {
      const std::size_t bytes = std::size_t(dst.bitCount() / 8);
      std::memmove(dst.row(c.dstY + i) + bytes * std::size_t(c.dstX),
                   src.row(c.srcY + i) + bytes * std::size_t(c.srcX), bytes * std::size_t(c.width));
      return;
    }
    case CopyKind::Indices:
      readRawRow(src, c.srcX, c.srcY + i, buffer);
      writeRawRow(dst, c.dstX, c.dstY + i, buffer);
      return;
    case CopyKind::Colours:
      readRgbRow(src, c.srcX, c.srcY + i, buffer);
      writeRgbRow(dst, c.dstX, c.dstY + i, buffer);
      return;
  }
}

}  // namespace

ClippedBlit blockCopy(Surface& dst, int dstX, int dstY, int width, int height, const Surface& src,
                      int srcX, int srcY) {
  const ClippedBlit c = clipBlit(copyParams(dst, dstX, dstY, width, height, src, srcX, srcY));
  if (c.empty()) return c;
  const bool sameSurface = &dst == &src;
  if (sameSurface && c.dstX == c.srcX && c.dstY == c.srcY) return c;
  const CopyKind kind = copyKind(dst, src);
  std::vector<std::uint32_t> buffer(kind == CopyKind::Bytes ? 0 : std::size_t(c.width));
  // Rows go in memory order, bottom first, which the prefetchers follow best; within one
  // surface a copy upwards goes from the top, so that no row is overwritten unread.
  if (sameSurface && c.dstY < c.srcY) {
    for (int i = 0; i < c.height; ++i) copyRow(dst, src, c, i, kind, buffer);
  } else {
    for (int i = c.height - 1; i >= 0; --i) copyRow(dst, src, c, i, kind, buffer);
  }
  return c;
}

}  // namespace morvanta
