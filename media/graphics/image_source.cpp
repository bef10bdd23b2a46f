/*
 * Gives bounds-checked reads over either a memory span or a window of a file that starts at base_.
 * A null file_ selects the span. from() narrows either kind by moving the start forward and
 * shrinking size_.
 */
#include "media/graphics/image_source.h"

#include <algorithm>

namespace morvanta {

ImageSource::ImageSource(std::span<const std::uint8_t> bytes)
    : bytes_(bytes), size_(bytes.size()) {}

ImageSource::ImageSource(File& file, std::uint64_t offset) : file_(&file), base_(offset) {
  // An unknown file size, or an offset at or past the end, gives size 0, so every non-empty read
  // fails.
  const std::uint64_t fileSize = file.size().value_or(0);
  size_ = fileSize > offset ? fileSize - offset : 0;
}

bool ImageSource::read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  // The check is written without adding offset and size, so it cannot overflow. For example, size
  // 100, offset 90 and 16 bytes gives 16 > 10, so the read is refused.
  if (offset > size_ || out.size() > size_ - offset) return false;
  if (file_ == nullptr) {
    std::copy_n(bytes_.begin() + std::ptrdiff_t(offset), out.size(), out.begin());
    return true;
  }
  return file_->readAt(base_ + offset, out) == std::int64_t(out.size());
}

ImageSource ImageSource::from(std::uint64_t offset) const {
  ImageSource sub;
  if (offset > size_) return sub;
  sub.file_ = file_;
  sub.base_ = base_ + offset;
  sub.size_ = size_ - offset;
  if (file_ == nullptr) sub.bytes_ = bytes_.subspan(std::size_t(offset));
  return sub;
}

}  // namespace morvanta
