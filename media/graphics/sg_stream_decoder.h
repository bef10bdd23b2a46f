#pragma once
// The predictive byte code shared by SG images and A-planes: each byte repeats its
// channel's running value, steps it by 1 to 16, or is given literally, driven by five
// interleaved streams of 32-bit words that are loaded only when first needed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace morvanta {

class SgStreamDecoder {
 public:
  // Room for block bodies of up to `maxBodySize` bytes and rows of up to `rowBytes`.
  SgStreamDecoder(std::size_t maxBodySize, std::size_t rowBytes);

  // Where the caller puts the next block's body (at most maxBodySize bytes); start()
  // then decodes from it with every stream loading a fresh word on its first use.
  std::span<std::uint8_t> bodyBuffer(std::size_t size);
  void start(std::size_t size);

  // Decodes `pixels` pixels of `Channels` bytes into `out`, byte k of the row using and
  // updating running value k mod Channels. Channels is 1 or 3. False when a stream
  // wanted a word past the end of the body; the row is then meaningless, but nothing
  // outside the buffer was read.
  template <int Channels>
  bool decodeRow(std::uint8_t* out, int pixels, std::uint8_t* values);

  // Copies the next block's header, which stands right after the last word used. False
  // when it does not lie wholly inside the body.
  bool takeNextHeader(std::span<std::uint8_t, 8> header) const;
  // Whether the next block's header fills exactly the rest of the body, where an encoder
  // puts it.
  bool endsAtNextHeader() const { return next_ <= end_ && end_ - next_ == 8; }

 private:
  void parseRow(std::size_t count);

  // The body followed by room for one row's worth of words, so that a row can run past
  // the body's end without a check on every word; rows that did so are refused.
  std::vector<std::uint8_t> buffer_;
  std::size_t next_ = 0;  // offset of the next word to load
  std::size_t end_ = 0;   // size of the body
  // A stream's word shifted right by the bits already used, with a marker bit above the
  // unused ones: the stream is spent (its mask back at 1) when only the marker is left.
  std::uint64_t repeat_ = 1, mode_ = 1, sign_ = 1, literal_ = 1;
  std::uint32_t nibble_ = 0;
  std::uint32_t nibblesLeft_ = 0;
  // One row parsed: what to add to each byte's running value, and which running values
  // a literal replaces (0) rather than keeps (0xFF).
  std::vector<std::uint8_t> add_;
  std::vector<std::uint8_t> keep_;
};

}  // namespace morvanta
