#include "formats/wave_header.h"

#include <array>
#include <cstring>
#include <variant>

namespace morvanta {
namespace {

// Positioned reads confined to one entry of the file: a read that would leave the entry
// or come back short fails, so no field is ever taken from a neighbouring sound.
class EntryReader {
 public:
  EntryReader(File& file, std::uint32_t offset, std::uint32_t size)
      : file_(file), offset_(offset), size_(size) {}

  bool bytes(std::uint64_t at, std::span<std::uint8_t> out) const {
    if (at > size_ || out.size() > size_ - at) return false;
    return file_.readAt(offset_ + at, out) == std::int64_t(out.size());
  }
  std::optional<std::uint32_t> u32(std::uint64_t at) const {
    std::array<std::uint8_t, 4> b{};
    if (!bytes(at, b)) return std::nullopt;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
  }
  std::optional<std::uint16_t> u16(std::uint64_t at) const {
    std::array<std::uint8_t, 2> b{};
    if (!bytes(at, b)) return std::nullopt;
    return std::uint16_t(b[0] | b[1] << 8);
  }
  std::uint32_t size() const { return size_; }

 private:
  File& file_;
  std::uint32_t offset_;
  std::uint32_t size_;
};

constexpr std::uint32_t fourCc(const char (&id)[5]) {
  return std::uint32_t(std::uint8_t(id[0])) | std::uint32_t(std::uint8_t(id[1])) << 8 |
         std::uint32_t(std::uint8_t(id[2])) << 16 | std::uint32_t(std::uint8_t(id[3])) << 24;
}

struct DataChunk {
  std::uint64_t start = 0;  // relative to the entry
  std::uint32_t length = 0;
};

// `at` is where a chunk id is expected. "data" is followed by its length; "fact" by its
// size and body, then (taken to be) the data chunk's id and length.
std::optional<DataChunk> dataChunkAt(const EntryReader& in, std::uint64_t at, std::uint32_t id) {
  if (id == fourCc("fact")) {
    const std::optional<std::uint32_t> factSize = in.u32(at + 4);
    if (!factSize) return std::nullopt;
    at += 8 + std::uint64_t(*factSize);
    // The id after the fact body is not looked at: it can only be "data".
    id = fourCc("data");
  }
  if (id != fourCc("data")) return std::nullopt;
  const std::optional<std::uint32_t> length = in.u32(at + 4);
  if (!length) return std::nullopt;
  return DataChunk{at + 8, *length};
}

std::optional<DataChunk> findDataChunk(const EntryReader& in) {
  const std::optional<std::uint32_t> id = in.u32(36);
  if (!id) return std::nullopt;
  if (*id == fourCc("data") || *id == fourCc("fact")) return dataChunkAt(in, 36, *id);
  // Not a chunk id: the format chunk has an extension whose size these bytes begin with.
  const std::uint64_t next = 38 + std::uint64_t(*id & 0xFFFF);
  const std::optional<std::uint32_t> nextId = in.u32(next);
  if (!nextId) return std::nullopt;
  return dataChunkAt(in, next, *nextId);
}

// The chunks after the format chunk, each padded to an even size, up to "data"; any other
// chunk ("LIST", "fact", ...) is stepped over. Every step moves on by at least a chunk
// header, and a chunk that runs past the end of the entry ends the walk: it always stops,
// and never reads outside the entry.
std::optional<DataChunk> walkToDataChunk(const EntryReader& in) {
  const std::optional<std::uint32_t> formatLength = in.u32(16);
  // The format fields are read at +20..+35, so only a format chunk there that holds them
  // all is walked past.
  if (in.u32(8) != fourCc("WAVE") || in.u32(12) != fourCc("fmt ") || !formatLength ||
      *formatLength < 16) {
    return std::nullopt;
  }
  std::uint64_t at = 20 + std::uint64_t(*formatLength) + (*formatLength & 1);
  for (;;) {
    const std::optional<std::uint32_t> id = in.u32(at);
    const std::optional<std::uint32_t> length = in.u32(at + 4);
    if (!id || !length) return std::nullopt;
    if (*id == fourCc("data")) return DataChunk{at + 8, *length};
    const std::uint64_t end = at + 8 + *length;
    if (end > in.size()) return std::nullopt;
    at = end + (*length & 1);
  }
}

WaveHeaderError placementError(const DataChunk& data, std::uint32_t offset, std::uint32_t size) {
  if (data.start > size || data.length > size - data.start) return WaveHeaderError::DataPastEnd;
  if (std::uint64_t(offset) + data.start + data.length > 0xFFFFFFFFu) {
    return WaveHeaderError::DataPast4GiB;
  }
  return WaveHeaderError::None;
}

// The fixed places are tried first, so every header they found the data of before the walk
// came is read exactly as it was; the walk is for the headers they leave without one. Of
// two data chunks that cannot be used, the first one found names the reason.
std::variant<DataChunk, WaveHeaderError> locateData(const EntryReader& in, std::uint32_t offset) {
  WaveHeaderError error = WaveHeaderError::NoDataChunk;
  for (const auto find : {findDataChunk, walkToDataChunk}) {
    const std::optional<DataChunk> data = find(in);
    if (!data) continue;
    const WaveHeaderError placed = placementError(*data, offset, in.size());
    if (placed == WaveHeaderError::None) return *data;
    if (error == WaveHeaderError::NoDataChunk) error = placed;
  }
  return error;
}

WaveHeaderRead failure(WaveHeaderError error) {
  return WaveHeaderRead{std::nullopt, error};
}

}  // namespace

std::optional<bool> startsWithRiff(File& file, std::uint32_t offset, std::uint32_t size) {
  std::array<std::uint8_t, 4> magic{};
  if (!EntryReader(file, offset, size).bytes(0, magic)) return std::nullopt;
  return std::memcmp(magic.data(), "RIFF", 4) == 0;
}

WaveHeaderRead readWaveHeader(File& file, std::uint32_t offset, std::uint32_t size) {
  const EntryReader in(file, offset, size);
  const std::optional<std::uint16_t> tag = in.u16(20);
  const std::optional<std::uint16_t> channels = in.u16(22);
  const std::optional<std::uint32_t> rate = in.u32(24);
  const std::optional<std::uint16_t> bits = in.u16(34);
  if (!tag || !channels || !rate || !bits) return failure(WaveHeaderError::CutShort);
  if (*tag != 1) return failure(WaveHeaderError::NotPcm);
  const std::variant<DataChunk, WaveHeaderError> data = locateData(in, offset);
  if (const WaveHeaderError* error = std::get_if<WaveHeaderError>(&data)) return failure(*error);
  const DataChunk& chunk = std::get<DataChunk>(data);
  WaveLayout layout;
  layout.format = PcmFormat{*channels, *rate, *bits};
  layout.dataStart = offset + std::uint32_t(chunk.start);
  layout.dataLength = chunk.length;
  return WaveHeaderRead{layout, WaveHeaderError::None};
}

std::optional<WaveLayout> parseWaveHeader(File& file, std::uint32_t offset, std::uint32_t size) {
  return readWaveHeader(file, offset, size).layout;
}

std::string_view describeWaveHeaderError(WaveHeaderError error) {
  switch (error) {
    case WaveHeaderError::None:
      return "";
    case WaveHeaderError::CutShort:
      return "the header ends before its format fields";
    case WaveHeaderError::NotPcm:
      return "not PCM";
    case WaveHeaderError::NoDataChunk:
      return "no data chunk inside the entry";
    case WaveHeaderError::DataPastEnd:
      return "data past the end of the entry";
    case WaveHeaderError::DataPast4GiB:
      return "data past 4 GiB into the file";
  }
  return "";
}

}  // namespace morvanta
