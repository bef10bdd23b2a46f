#pragma once
// The block sequence shared by SG images and A-planes: rows grouped into blocks, each an
// 8-byte header (body size, initial values) and a body of stream words, with the next
// block's header standing right after the last word a block uses.

#include <cstddef>
#include <cstdint>

#include "media/graphics/image_source.h"

namespace morvanta {

struct BlockLayout {
  std::uint64_t dataOffset = 0;  // the first block header
  std::uint32_t bufferSize = 0;  // the largest body
  int rowsPerBlock = 0;
  int width = 0;
  int height = 0;
};

// Decodes `layout.height` stored rows of `Channels` (1 or 3) bytes per pixel; stored row r
// goes to firstRow + r * stride. Large pictures are decoded a block per core at a time;
// the bytes written and the result are those of decoding the blocks in order.
template <int Channels>
bool decodeBlocks(const ImageSource& source, const BlockLayout& layout, std::uint8_t* firstRow,
                  std::ptrdiff_t stride);

// The same, always in order on the calling thread.
template <int Channels>
bool decodeBlocksInOrder(const ImageSource& source, const BlockLayout& layout,
                         std::uint8_t* firstRow, std::ptrdiff_t stride);

}  // namespace morvanta
