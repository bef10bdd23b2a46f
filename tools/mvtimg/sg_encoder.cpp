/*
 * Encodes 24-bit surfaces and one-channel alpha planes into the block-compressed SG and A-plane
 * formats. encodeBlocks walks the stored rows and starts a new SgStreamEncoder block every
 * rowsPerBlock rows, seeding each block's running channel values from that block's first pixel.
 * assemble then lays out the word bodies so that each block header trails the previous body.
 * encodeSg and encodeAPlane check sizes, fill the format header (bufferSize is the largest body)
 * and put it in front. encodeSg also appends an A-plane after its blocks when one is given.
 */
#include "tools/mvtimg/sg_encoder.h"

#include <algorithm>
#include <array>
#include <limits>

#include "formats/image_format.h"
#include "tools/mvtimg/sg_stream_encoder.h"

namespace morvanta::mvtimg {
namespace {

// Raw bytes per block that defaultRowsPerBlock aims for.
constexpr int kBlockTarget = 32 * 1024;
// 65535, because width, height and rowsPerBlock are all stored as 16-bit header fields.
constexpr int kMaxSide = std::numeric_limits<std::uint16_t>::max();

struct Blocks {
  std::vector<std::uint8_t> bytes;  // first block header, then the bodies
  // Size of the largest block body, which is what a decoder must buffer at once.
  std::uint32_t bufferSize = 0;
};

struct EncodedBlock {
  std::vector<std::uint32_t> words;
  // The block's first pixel, one byte per channel; for an A-plane only the first byte is set and
  // the rest stay zero.
  std::array<std::uint8_t, 4> initial{};
};

void appendHeader(std::vector<std::uint8_t>& out, std::uint32_t bodySize,
                  const std::array<std::uint8_t, 4>& initial) {
  // The body size goes into the first four bytes as little-endian, and the initial pixel bytes
  // follow from offset 4.
  std::array<std::uint8_t, kBlockHeaderSize> header{};
  writeLe32(header.data(), bodySize);
  std::copy(initial.begin(), initial.end(), header.begin() + 4);
  out.insert(out.end(), header.begin(), header.end());
}

// Each block's header stands right after the previous block's last word, inside that
// block's body; the first one precedes the first body.
Blocks assemble(const std::vector<EncodedBlock>& blocks) {
  Blocks out;
  // A body counts its words at 4 bytes each, plus the next block's header unless it is the last
  // block. Example: three blocks of 100 words give 400 + kBlockHeaderSize, the same again, then
  // 400.
  auto bodySize = [&](std::size_t i) {
    return std::uint32_t(blocks[i].words.size() * 4 +
                         (i + 1 < blocks.size() ? kBlockHeaderSize : 0));
  };
  // The first header stands before every body and is counted in no body size; blocks is never
  // empty here because the height is at least 1.
  appendHeader(out.bytes, bodySize(0), blocks[0].initial);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (std::uint32_t word : blocks[i].words) {
      std::array<std::uint8_t, 4> bytes{};
      writeLe32(bytes.data(), word);
      out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
    }
    if (i + 1 < blocks.size()) appendHeader(out.bytes, bodySize(i + 1), blocks[i + 1].initial);
    out.bufferSize = std::max(out.bufferSize, bodySize(i));
  }
  return out;
}

// Stored row r is at firstRow + r * stride, `width` pixels of `Channels` bytes.
template <int Channels>
Blocks encodeBlocks(const std::uint8_t* firstRow, std::ptrdiff_t stride, int width, int height,
                    int rowsPerBlock) {
  std::vector<EncodedBlock> blocks;
  SgStreamEncoder encoder;
  std::uint8_t values[Channels] = {};
  for (int r = 0; r < height; ++r) {
    const std::uint8_t* row = firstRow + r * stride;
    // Example: height 100 and rowsPerBlock 32 start blocks at rows 0, 32, 64 and 96, so the last
    // block holds 4 rows; rowsPerBlock must be at least 1.
    if (r % rowsPerBlock == 0) {
      // The words are copied out before startBlock clears them for the next block.
      if (r > 0) blocks.back().words = encoder.words();
      blocks.emplace_back();
      std::copy_n(row, Channels, blocks.back().initial.begin());
      // Seeding the running values with the first pixel makes that pixel encode as a repeat.
      std::copy_n(row, Channels, values);
      encoder.startBlock();
    }
    for (int x = 0; x < width; ++x) {
      // put takes values[c] by reference and sets it to this byte, so each pixel is predicted from
      // its left neighbour.
      for (int c = 0; c < Channels; ++c) encoder.put(values[c], row[x * Channels + c]);
    }
    // The next row's first pixel is predicted from this row's first pixel, not from the last pixel
    // of this row.
    std::copy_n(row, Channels, values);
  }
  blocks.back().words = encoder.words();
  return assemble(blocks);
}

int chooseRows(int rowsPerBlock, int width, int height, int channels) {
  // A request of zero or less picks the default; otherwise the value is capped at the height and
  // 65535. Example: 500 requested for a height of 120 gives 120.
  if (rowsPerBlock <= 0) return defaultRowsPerBlock(width, height, channels);
  return std::min({rowsPerBlock, height, kMaxSide});
}

bool encodableSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

int defaultRowsPerBlock(int width, int height, int channels) {
  // max(1, …) keeps the division defined when the width is zero. Example: width 640 with 3
  // channels gives 1920 bytes per row, and 32768 / 1920 = 17 rows.
  const int rowBytes = std::max(1, width * channels);
  return std::clamp(kBlockTarget / rowBytes, 1, std::min(height, kMaxSide));
}

std::optional<std::vector<std::uint8_t>> encodeAPlane(const AlphaPlane& plane, int rowsPerBlock) {
  // The size product is taken in size_t so that two 16-bit-range sides cannot overflow int.
  if (!encodableSize(plane.width, plane.height) ||
      plane.opacity.size() != std::size_t(plane.width) * std::size_t(plane.height)) {
    return std::nullopt;
  }
  APlaneHeader header;
  header.width = std::uint16_t(plane.width);
  header.height = std::uint16_t(plane.height);
  header.rowsPerBlock = std::uint16_t(chooseRows(rowsPerBlock, plane.width, plane.height, 1));
  header.dataOffset = APlaneHeader::kSize;
  header.planeSize = std::uint32_t(plane.opacity.size());
  // The plane's memory already holds the bottom row first, the order the format stores.
  Blocks blocks = encodeBlocks<1>(plane.opacity.data(), plane.width, plane.width, plane.height,
                                  header.rowsPerBlock);
  header.bufferSize = blocks.bufferSize;
  const auto head = header.serialize();
  std::vector<std::uint8_t> out(head.begin(), head.end());
  out.insert(out.end(), blocks.bytes.begin(), blocks.bytes.end());
  return out;
}

std::optional<std::vector<std::uint8_t>> encodeSg(const Surface& picture, const AlphaPlane* alpha,
                                                  int rowsPerBlock) {
  if (picture.bitCount() != 24 || !encodableSize(picture.width(), picture.height())) {
    return std::nullopt;
  }
  if (alpha && (alpha->width != picture.width() || alpha->height != picture.height())) {
    return std::nullopt;
  }
  SgHeader header;
  header.width = std::uint16_t(picture.width());
  header.height = std::uint16_t(picture.height());
  header.rowsPerBlock =
      std::uint16_t(chooseRows(rowsPerBlock, picture.width(), picture.height(), 3));
  header.dataOffset = SgHeader::kSize;
  // Stored rows run from the top, the last row of the surface's memory.
  Blocks blocks = encodeBlocks<3>(picture.row(0), -std::ptrdiff_t(picture.pitch()), picture.width(),
                                  picture.height(), header.rowsPerBlock);
  header.bufferSize = blocks.bufferSize;
  std::vector<std::uint8_t> plane;
  if (alpha) {
    // The plane gets its own default block height, independent of this call's rowsPerBlock.
    std::optional<std::vector<std::uint8_t>> encoded = encodeAPlane(*alpha);
    if (!encoded) return std::nullopt;
    plane = std::move(*encoded);
    header.alphaFlag = 1;
    // Counted from the start of the output: the SG header plus every colour block.
    header.alphaOffset = std::uint32_t(SgHeader::kSize + blocks.bytes.size());
  }
  const auto head = header.serialize();
  std::vector<std::uint8_t> out(head.begin(), head.end());
  out.insert(out.end(), blocks.bytes.begin(), blocks.bytes.end());
  out.insert(out.end(), plane.begin(), plane.end());
  return out;
}

}  // namespace morvanta::mvtimg
