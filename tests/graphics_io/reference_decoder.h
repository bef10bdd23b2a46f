/*
 * Decodes the SG and A-plane block formats into their stored rows one byte at a time, so the tests
 * can compare the engine's decoder against it. decode builds an instance over the file, and run
 * parses the header, walks the rows, switches to a new block body every rowsPerBlock rows, and
 * calls next for each byte. next takes bits from five streams, each with its own current word and
 * a one-hot mask. use loads a stream's next word from the body when that stream's mask has rotated
 * back to 1. All masks reset at each block start.
 */
#pragma once
// A plain, word-by-word reading of the compressed formats with one-hot masks, kept
// only to check the engine's decoder against it on arbitrary streams.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvanta::testing {

class ReferenceDecoder {
 public:
  // The stored rows (top first for SG, bottom first for A-planes) or nullopt on any
  // failure: short data, wrong header fields, a body over the buffer size, a word or a
  // block header past its body.
  static std::optional<std::vector<std::uint8_t>> decode(const std::vector<std::uint8_t>& file) {
    ReferenceDecoder d(file);
    return d.run();
  }

 private:
  explicit ReferenceDecoder(const std::vector<std::uint8_t>& file) : file_(file) {}

  // Reads `width` bytes little-endian from `offset`. The caller must keep offset + width within
  // the file; run checks headerSize before any read.
  std::uint32_t at(std::size_t offset, int width) const {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v |= std::uint32_t(file_[offset + std::size_t(i)]) << (8 * i);
    return v;
  }

  std::optional<std::vector<std::uint8_t>> run() {
    if (file_.size() < 2) return std::nullopt;
    const bool sg = file_[0] == 'S' && file_[1] == 'G';
    const std::size_t headerSize = sg ? 32 : 24;
    // Only the first two bytes are checked, and only for SG. Any other start is read as an A-plane
    // with a 24-byte header. The version field must be 100.
    if (file_.size() < headerSize || at(2, 2) != 100) return std::nullopt;
    width_ = int(at(4, 2));
    const int height = int(at(6, 2));
    const int rowsPerBlock = int(at(sg ? 12 : 8, 2));
    bufferSize_ = at(sg ? 16 : 12, 4);
    std::size_t position = at(sg ? 20 : 16, 4);
    channels_ = sg ? 3 : 1;
    if (width_ == 0 || height == 0 || rowsPerBlock == 0) return std::nullopt;
    if (position + 8 > file_.size()) return std::nullopt;
    std::array<std::uint8_t, 8> header{};
    for (int i = 0; i < 8; ++i) header[std::size_t(i)] = file_[position + std::size_t(i)];
    position += 8;
    std::vector<std::uint8_t> out;
    for (int r = 0; r < height; ++r) {
      if (r % rowsPerBlock == 0) {
        if (r > 0) {
          // The first block's header is read at `position` in the file. Each later header stands
          // in the previous body, right after the words that block used, at pos_. Any bytes after
          // it are skipped.
          if (pos_ + 8 > body_.size()) return std::nullopt;
          for (int i = 0; i < 8; ++i) header[std::size_t(i)] = body_[pos_ + std::size_t(i)];
        }
        const std::uint32_t size = std::uint32_t(header[0] | header[1] << 8 | header[2] << 16 |
                                                 std::uint32_t(header[3]) << 24);
        if (size > bufferSize_ || position + size > file_.size()) return std::nullopt;
        body_.assign(file_.begin() + std::ptrdiff_t(position),
                     file_.begin() + std::ptrdiff_t(position + size));
        position += size;
        pos_ = 0;
        for (int c = 0; c < channels_; ++c) values_[std::size_t(c)] = header[std::size_t(4 + c)];
        // Setting every mask to 1 makes each stream load a fresh word on its first use in the
        // block.
        masks_.fill(1);
      }
      const std::size_t rowStart = out.size();
      for (int k = 0; k < width_ * channels_; ++k) {
        std::uint8_t& v = values_[std::size_t(k % channels_)];
        if (!next(v)) return std::nullopt;
        out.push_back(v);
      }
      // The next row starts from the first pixel of the row just written. For example, if row 0 is
      // 1, 2, an all-repeat row 1 gives 1, 1.
      for (int c = 0; c < channels_; ++c) values_[std::size_t(c)] = out[rowStart + std::size_t(c)];
    }
    return out;
  }

  enum Stream { kRepeat, kMode, kSign, kNibble, kLiteral };

  bool use(Stream s) {
    // A stream's mask is 1 again after 32 one-bit rotations, 8 four-bit rotations or 4 eight-bit
    // rotations, so each word is used up exactly once.
    if (masks_[s] != 1) return true;
    if (pos_ + 4 > body_.size()) return false;
    words_[s] = std::uint32_t(body_[pos_] | body_[pos_ + 1] << 8 | body_[pos_ + 2] << 16 |
                              std::uint32_t(body_[pos_ + 3]) << 24);
    pos_ += 4;
    return true;
  }

  bool next(std::uint8_t& v) {
    if (!use(kRepeat)) return false;
    if ((words_[kRepeat] & masks_[kRepeat]) == 0) {
      if (!use(kMode)) return false;
      if (words_[kMode] & masks_[kMode]) {
        if (!use(kSign) || !use(kNibble)) return false;
        // Steps run from 1 to 16. Nibble 15 moves by 16, so 5 - 16 wraps to 245.
        const int d = int(words_[kNibble] & 15) + 1;
        v = (words_[kSign] & masks_[kSign]) ? std::uint8_t(v - d) : std::uint8_t(v + d);
        // Nibbles are taken lowest first. The shift keeps the next nibble in the low bits, while
        // the mask only counts the eight uses.
        words_[kNibble] >>= 4;
        masks_[kNibble] = std::rotl(masks_[kNibble], 4);
        masks_[kSign] = std::rotl(masks_[kSign], 1);
      } else {
        if (!use(kLiteral)) return false;
        v = std::uint8_t(words_[kLiteral]);
        words_[kLiteral] >>= 8;
        masks_[kLiteral] = std::rotl(masks_[kLiteral], 8);
      }
      masks_[kMode] = std::rotl(masks_[kMode], 1);
    }
    masks_[kRepeat] = std::rotl(masks_[kRepeat], 1);
    return true;
  }

  const std::vector<std::uint8_t>& file_;
  int width_ = 0;
  int channels_ = 1;
  std::uint32_t bufferSize_ = 0;
  std::vector<std::uint8_t> body_;
  std::size_t pos_ = 0;
  std::array<std::uint8_t, 3> values_{};
  std::array<std::uint32_t, 5> words_{};
  std::array<std::uint32_t, 5> masks_{};
};

}  // namespace morvanta::testing
