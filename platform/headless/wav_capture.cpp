/*
 * Streams interleaved 16-bit stereo samples to a file behind a 44-byte RIFF/WAVE header that at
 * first records zero data bytes. Append writes each batch little-endian and adds its size to
 * dataBytes_, and finish rewrites the header at offset 0 with that count and closes the file. A
 * failed or overflowing append clears ok_, which refuses every later append and makes finish
 * report false. Moves hand the file over and leave the source without one, so only one object
 * finishes it.
 */
#include "platform/headless/wav_capture.h"

#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "platform/sound_device.h"

namespace morvanta {
namespace {

constexpr std::size_t kHeaderBytes = 44;

void put32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (8 * i));
}

void put16(std::uint8_t* at, std::uint16_t v) {
  at[0] = std::uint8_t(v);
  at[1] = std::uint8_t(v >> 8);
}

// Block align is 4 (two channels of two bytes), so the byte rate is kMixRate * 4, and the RIFF
// size is the file length less its first 8 bytes: 1000 frames give dataBytes 4000 and a RIFF size
// of 4036.
std::array<std::uint8_t, kHeaderBytes> header(std::uint32_t dataBytes) {
  std::array<std::uint8_t, kHeaderBytes> h{'R', 'I', 'F', 'F', 0,   0,   0,   0, 'W',
                                           'A', 'V', 'E', 'f', 'm', 't', ' ', 16};
  put32(&h[4], 36 + dataBytes);
  put16(&h[20], 1);  // PCM
  put16(&h[22], 2);
  put32(&h[24], kMixRate);
  put32(&h[28], kMixRate * 4);
  put16(&h[32], 4);
  put16(&h[34], 16);
  h[36] = 'd';
  h[37] = 'a';
  h[38] = 't';
  h[39] = 'a';
  put32(&h[40], dataBytes);
  return h;
}

}  // namespace

std::optional<WavCapture> WavCapture::create(const std::filesystem::path& path) {
  std::optional<File> file = File::open(path, File::Mode::WriteTruncate);
  if (!file || !file->writeAll(header(0))) return std::nullopt;
  return WavCapture(std::move(*file));
}

WavCapture::WavCapture(WavCapture&& other) noexcept
    : file_(std::exchange(other.file_, std::nullopt)),
      dataBytes_(other.dataBytes_),
      ok_(other.ok_) {}

WavCapture& WavCapture::operator=(WavCapture&& other) noexcept {
  if (this != &other) {
    // The file this object already holds is completed first, so its header gets its sizes before
    // the handle is replaced.
    finish();
    file_ = std::exchange(other.file_, std::nullopt);
    dataBytes_ = other.dataBytes_;
    ok_ = other.ok_;
  }
  return *this;
}

WavCapture::~WavCapture() {
  finish();
}

bool WavCapture::append(std::span<const std::int16_t> stereo) {
  if (!file_ || !ok_) return false;
  const std::size_t bytes = stereo.size_bytes();
  // A RIFF size field is 32 bits: a capture that would overflow it stops growing.
  if (bytes > std::numeric_limits<std::uint32_t>::max() - kHeaderBytes - dataBytes_) {
    ok_ = false;
    return false;
  }
  std::vector<std::uint8_t> le(bytes);
  for (std::size_t i = 0; i < stereo.size(); ++i) put16(&le[2 * i], std::uint16_t(stereo[i]));
  ok_ = file_->writeAll(le);
  if (ok_) dataBytes_ += std::uint32_t(bytes);
  return ok_;
}

bool WavCapture::finish() {
  if (!file_) return false;
  // writeAt's result is compared with 44, so a short header write also makes finish return false.
  const bool written = file_->writeAt(0, header(dataBytes_)) == std::int64_t(kHeaderBytes);
  file_.reset();
  return written && ok_;
}

}  // namespace morvanta
