#include "media/graphics/sg_blocks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <vector>

#include "formats/image_format.h"
#include "media/graphics/sg_stream_decoder.h"
#include "media/graphics/work_spread.h"

namespace morvanta {
namespace {

// Below this much output a picture decodes faster than threads can be started for it.
constexpr std::uint64_t kSpreadFromBytes = 256 * 1024;
constexpr std::size_t kMaxWorkers = 8;

using BlockHeader = std::array<std::uint8_t, kBlockHeaderSize>;

struct BlockPlace {
  std::uint64_t body = 0;  // where the body starts
  std::uint32_t size = 0;  // of the body
  BlockHeader header{};
};

std::size_t blockCount(const BlockLayout& layout) {
  return std::size_t((layout.height + layout.rowsPerBlock - 1) / layout.rowsPerBlock);
}

// Decodes the rows of one block from the body now in the decoder.
template <int Channels>
bool decodeBlockRows(SgStreamDecoder& decoder, const BlockLayout& layout, std::size_t block,
                     const BlockHeader& header, std::uint8_t* firstRow, std::ptrdiff_t stride) {
  std::uint8_t values[Channels];
  std::copy_n(header.begin() + 4, Channels, values);
  const int first = int(block) * layout.rowsPerBlock;
  const int end = std::min(layout.height, first + layout.rowsPerBlock);
  for (int r = first; r < end; ++r) {
    std::uint8_t* row = firstRow + r * stride;
    if (!decoder.decodeRow<Channels>(row, layout.width, values)) return false;
    std::copy_n(row, Channels, values);
  }
  return true;
}

// Where every block lies if each next header stands at the very end of the body before
// it, which is where an encoder puts it: then the blocks need not be decoded in turn to be
// found. Whether it really stands there is checked as each block is decoded. Nullopt when
// the headers found this way are already impossible.
std::optional<std::vector<BlockPlace>> guessPlaces(const ImageSource& source,
                                                   const BlockLayout& layout) {
  std::vector<BlockPlace> places(blockCount(layout));
  BlockHeader header{};
  if (!source.read(layout.dataOffset, header)) return std::nullopt;
  std::uint64_t position = layout.dataOffset + kBlockHeaderSize;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const std::uint32_t size = readLe32(header.data());
    if (size > layout.bufferSize) return std::nullopt;
    places[i] = {position, size, header};
    position += size;
    if (i + 1 == places.size()) break;
    if (size < kBlockHeaderSize || !source.read(position - kBlockHeaderSize, header))
      return std::nullopt;
  }
  return places;
}

// False when a block fails to decode or its successor's header is not where it was
// guessed; the caller then decodes in order, which gives the verdict.
template <int Channels>
bool decodeSpread(const ImageSource& source, const BlockLayout& layout, std::uint8_t* firstRow,
                  std::ptrdiff_t stride) {
  const std::optional<std::vector<BlockPlace>> places = guessPlaces(source, layout);
  if (!places) return false;
  const std::size_t rowBytes = std::size_t(layout.width) * Channels;
  // One decoder per worker, made by the worker that uses it.
  std::vector<std::optional<SgStreamDecoder>> decoders(workersFor(places->size(), kMaxWorkers));
  std::atomic<bool> failed = false;
  spreadWork(places->size(), kMaxWorkers, [&](std::size_t worker, std::size_t i) {
    if (failed) return;
    auto& decoder = decoders[worker];
    if (!decoder) decoder.emplace(layout.bufferSize, rowBytes);
    const BlockPlace& place = (*places)[i];
    const bool last = i + 1 == places->size();
    if (!source.read(place.body, decoder->bodyBuffer(place.size))) {
      failed = true;
      return;
    }
    decoder->start(place.size);
    if (!decodeBlockRows<Channels>(*decoder, layout, i, place.header, firstRow, stride) ||
        (!last && !decoder->endsAtNextHeader())) {
      failed = true;
    }
  });
  return !failed;
}

}  // namespace

template <int Channels>
bool decodeBlocksInOrder(const ImageSource& source, const BlockLayout& layout,
                         std::uint8_t* firstRow, std::ptrdiff_t stride) {
  if (layout.bufferSize > source.size()) return false;
  BlockHeader header{};
  if (!source.read(layout.dataOffset, header)) return false;
  std::uint64_t readPosition = layout.dataOffset + kBlockHeaderSize;
  SgStreamDecoder decoder(layout.bufferSize, std::size_t(layout.width) * Channels);
  for (std::size_t block = 0; block < blockCount(layout); ++block) {
    if (block > 0 && !decoder.takeNextHeader(header)) return false;
    const std::uint32_t bodySize = readLe32(header.data());
    if (bodySize > layout.bufferSize) return false;
    if (!source.read(readPosition, decoder.bodyBuffer(bodySize))) return false;
    readPosition += bodySize;
    decoder.start(bodySize);
    if (!decodeBlockRows<Channels>(decoder, layout, block, header, firstRow, stride)) return false;
  }
  return true;
}

template <int Channels>
bool decodeBlocks(const ImageSource& source, const BlockLayout& layout, std::uint8_t* firstRow,
                  std::ptrdiff_t stride) {
  if (layout.bufferSize > source.size()) return false;
  const std::uint64_t output = std::uint64_t(layout.width) * layout.height * Channels;
  if (blockCount(layout) > 1 && output >= kSpreadFromBytes &&
      decodeSpread<Channels>(source, layout, firstRow, stride)) {
    return true;
  }
  return decodeBlocksInOrder<Channels>(source, layout, firstRow, stride);
}

template bool decodeBlocks<1>(const ImageSource&, const BlockLayout&, std::uint8_t*,
                              std::ptrdiff_t);
template bool decodeBlocks<3>(const ImageSource&, const BlockLayout&, std::uint8_t*,
                              std::ptrdiff_t);
template bool decodeBlocksInOrder<1>(const ImageSource&, const BlockLayout&, std::uint8_t*,
                                     std::ptrdiff_t);
template bool decodeBlocksInOrder<3>(const ImageSource&, const BlockLayout&, std::uint8_t*,
                                     std::ptrdiff_t);

}  // namespace morvanta
