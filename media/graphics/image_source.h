#pragma once
// Where an image's bytes come from: the open link file at an entry's offset, or memory.
// Every read is positioned and bounds-checked, so a damaged image can only fail.

#include <cstdint>
#include <span>

#include "common/file.h"

namespace morvanta {

class ImageSource {
 public:
  explicit ImageSource(std::span<const std::uint8_t> bytes);
  // The file from `offset` to its end; the file must outlive the source. Reads are
  // positioned, so the handle may be shared with a thread streaming from the same file.
  ImageSource(File& file, std::uint64_t offset);

  // Bytes from the image start to the end of the file or span.
  std::uint64_t size() const { return size_; }

  // Exactly out.size() bytes at `offset` from the image start; false when short.
  bool read(std::uint64_t offset, std::span<std::uint8_t> out) const;

  // The same bytes seen from `offset` onward; empty when that lies past the end.
  ImageSource from(std::uint64_t offset) const;

 private:
  ImageSource() = default;

  File* file_ = nullptr;
  std::span<const std::uint8_t> bytes_;
  std::uint64_t base_ = 0;  // file offset of the image start
  std::uint64_t size_ = 0;
};

}  // namespace morvanta
