#include "media/graphics/sg_stream_decoder.h"

#include <algorithm>
#include <bit>

#include "formats/image_format.h"

namespace morvanta {
namespace {

constexpr std::uint64_t kSpent = 1;
constexpr std::uint64_t kMarker = std::uint64_t(1) << 32;

// The most a row can move the read position: per byte at most one use of the repeat
// and mode streams and either a step (sign and nibble) or a literal, each stream
// loading once per 32, 32, 32, 8 or 4 uses, plus one word per stream to start.
std::size_t paddingFor(std::size_t rowBytes) {
  return rowBytes * 5 / 4 + 64;
}

}  // namespace

SgStreamDecoder::SgStreamDecoder(std::size_t maxBodySize, std::size_t rowBytes)
    : buffer_(maxBodySize + paddingFor(rowBytes)), add_(rowBytes), keep_(rowBytes) {}

std::span<std::uint8_t> SgStreamDecoder::bodyBuffer(std::size_t size) {
  return {buffer_.data(), size};
}

void SgStreamDecoder::start(std::size_t size) {
  // Bytes past the body are left as they are: a row that reads them is refused anyway.
  next_ = 0;
  end_ = size;
  repeat_ = mode_ = sign_ = literal_ = kSpent;
  nibblesLeft_ = 0;
}

// The streams are read in two passes per row: this one follows the words, the next
// applies the result to the running values. Apart, each loop keeps its state in
// registers, and only the non-repeated bytes cost a trip through the stream logic.
void SgStreamDecoder::parseRow(std::size_t count) {
  const std::uint8_t* const body = buffer_.data();
  std::size_t next = next_;
  std::uint64_t repeat = repeat_, mode = mode_, sign = sign_, literal = literal_;
  std::uint32_t nibble = nibble_, nibblesLeft = nibblesLeft_;
  auto load = [&] {
    const std::uint64_t word = readLe32(body + next) | kMarker;
    next += 4;
    return word;
  };
  std::uint8_t* const add = add_.data();
  std::uint8_t* const keep = keep_.data();
  std::fill_n(add, count, 0);
  std::fill_n(keep, count, 0xFF);
  for (std::size_t k = 0; k < count;) {
    if (repeat == kSpent) repeat = load();
    const std::size_t n = std::min<std::size_t>(63 - std::countl_zero(repeat), count - k);
    std::uint64_t changed = ~repeat & ((std::uint64_t(1) << n) - 1);
    repeat >>= n;
    while (changed != 0) {
      const std::size_t p = k + std::size_t(std::countr_zero(changed));
      changed &= changed - 1;
      if (mode == kSpent) mode = load();
      const bool step = mode & 1;
      mode >>= 1;
      if (step) {
        if (sign == kSpent) sign = load();
        // Taken without a branch: the nibble word is the most frequent load, and a
        // counter decides it without waiting for the word itself.
        const std::uint32_t fresh = readLe32(body + next);
        const bool load = nibblesLeft == 0;
        nibble = load ? fresh : nibble;
        next += load ? 4 : 0;
        nibblesLeft = (load ? 8 : nibblesLeft) - 1;
        const auto d = std::uint8_t((nibble & 15) + 1);
        add[p] = (sign & 1) ? std::uint8_t(-d) : d;
        sign >>= 1;
        nibble >>= 4;
      } else {
        if (literal == kSpent) literal = load();
        add[p] = std::uint8_t(literal);
        keep[p] = 0;
        literal >>= 8;
      }
    }
    k += n;
  }
  next_ = next;
  repeat_ = repeat;
  mode_ = mode;
  sign_ = sign;
  literal_ = literal;
  nibble_ = nibble;
  nibblesLeft_ = nibblesLeft;
}

template <int Channels>
bool SgStreamDecoder::decodeRow(std::uint8_t* out, int pixels, std::uint8_t* values) {
  static_assert(Channels == 1 || Channels == 3);
  const std::size_t count = std::size_t(pixels) * Channels;
  parseRow(count);
  const std::uint8_t* add = add_.data();
  const std::uint8_t* keep = keep_.data();
  if constexpr (Channels == 1) {
    std::uint8_t v = values[0];
    for (std::size_t k = 0; k < count; ++k) out[k] = v = std::uint8_t((v & keep[k]) + add[k]);
    values[0] = v;
  } else {
    std::uint8_t b = values[0], g = values[1], r = values[2];
    for (std::size_t k = 0; k < count; k += 3) {
      out[k] = b = std::uint8_t((b & keep[k]) + add[k]);
      out[k + 1] = g = std::uint8_t((g & keep[k + 1]) + add[k + 1]);
      out[k + 2] = r = std::uint8_t((r & keep[k + 2]) + add[k + 2]);
    }
    values[0] = b;
    values[1] = g;
    values[2] = r;
  }
  return next_ <= end_;
}

template bool SgStreamDecoder::decodeRow<1>(std::uint8_t*, int, std::uint8_t*);
template bool SgStreamDecoder::decodeRow<3>(std::uint8_t*, int, std::uint8_t*);

bool SgStreamDecoder::takeNextHeader(std::span<std::uint8_t, 8> header) const {
  if (next_ > end_ || end_ - next_ < header.size()) return false;
  std::copy_n(buffer_.begin() + std::ptrdiff_t(next_), header.size(), header.begin());
  return true;
}

}  // namespace morvanta
