/*
 * Opens a GLNK archive: checks the 14-byte header, reads the index records through a chunked
 * reader bounded by the file size, then sorts and deduplicates them so LinkFile::find can
 * binary-search with the same case-folding comparison. LinkFileOpener, a friend of LinkFile, is
 * the only code here that constructs one, and the path overload also records where it was opened
 * from. Entry bodies are read later with positioned reads, after checking that they lie within the
 * size taken at open.
 */
#include "formats/link_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "formats/image_format.h"

namespace morvanta {
namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'G', 'L', 'N', 'K'};
// A record holds at least its length byte, its offset and its size.
constexpr std::uint64_t kMinRecordSize = 9;
// Index reads are buffered in chunks of up to 64 KiB instead of one file read per field.
constexpr std::size_t kChunkSize = 64 * 1024;

unsigned char foldCase(unsigned char c) {
  // Only bytes A–Z change, whatever character they belong to.
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Reads the index front to back in chunks; nothing past the end of the file.
class IndexReader {
 public:
  IndexReader(File& file, std::uint64_t position, std::uint64_t end)
      : file_(file), position_(position), end_(end) {}

  bool take(std::span<std::uint8_t> out) {
    for (std::uint8_t& byte : out) {
      // A refill happens only when the current chunk is used up; after a failed refill, out is
      // partly written and the caller discards it.
      if (next_ == chunk_.size() && !refill()) return false;
      byte = chunk_[next_++];
    }
    return true;
  }

 private:
  bool refill() {
    if (position_ >= end_) return false;
    // Position 100 and end 70000 read 65536 bytes; the next refill reads the remaining 4364.
    const std::size_t count = std::size_t(std::min<std::uint64_t>(kChunkSize, end_ - position_));
    chunk_.resize(count);
    // A short read counts as failure, so a file that shrinks after its size was taken ends the
    // index.
    if (file_.readAt(position_, chunk_) != std::int64_t(count)) return false;
    position_ += count;
    next_ = 0;
    return true;
  }

  File& file_;
  std::uint64_t position_;
  std::uint64_t end_;
  std::vector<std::uint8_t> chunk_;
  std::size_t next_ = 0;
};

std::optional<LinkEntry> readRecord(IndexReader& reader) {
  std::array<std::uint8_t, 1> length{};
  if (!reader.take(length)) return std::nullopt;
  // A zero-length name gives an empty vector, which take accepts without reading.
  std::vector<std::uint8_t> name(length[0]);
  std::array<std::uint8_t, 8> place{};
  if (!reader.take(name) || !reader.take(place)) return std::nullopt;
  LinkEntry entry;
  // Names are kept zero-terminated, so a zero byte inside one ends it.
  entry.name.assign(name.begin(), std::find(name.begin(), name.end(), 0));
  entry.offset = readLe32(place.data());
  entry.size = readLe32(place.data() + 4);
  return entry;
}

// The index in name order with the first record of each name; the stable sort keeps
// records of equal names in file order.
void sortIndex(std::vector<LinkEntry>& entries) {
  auto less = [](const LinkEntry& a, const LinkEntry& b) {
    // The same comparison drives both the sort and the uniqueness test, so the two agree on which
    // names are equal.
    return compareLinkNames(a.name, b.name) < 0;
  };
  std::stable_sort(entries.begin(), entries.end(), less);
  auto same = [](const LinkEntry& a, const LinkEntry& b) {
    return compareLinkNames(a.name, b.name) == 0;
  };
  // unique keeps the first of each adjacent run, which after the stable sort is the earliest
  // record in the file.
  entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
}

}  // namespace

int compareLinkNames(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int x = foldCase(static_cast<unsigned char>(a[i]));
    const int y = foldCase(static_cast<unsigned char>(b[i]));
    // The difference of folded unsigned bytes gives the sign: 'B' against 'a' compares 'b' with
    // 'a' and returns 1.
    if (x != y) return x - y;
  }
  // With equal prefixes, the shorter name sorts first.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

struct LinkFileOpener {
  static void setPath(LinkFile& link, const std::filesystem::path& path) { link.path_ = path; }
  static LinkOpenResult open(File file) {
    const std::optional<std::uint64_t> size = file.size();
    // A handle whose size cannot be taken is reported like a missing file.
    if (!size) return {std::nullopt, LinkOpenError::CannotOpen};
    std::array<std::uint8_t, kLinkHeaderSize> header{};
    // A file shorter than 14 bytes fails the full read and is reported as bad magic.
    if (file.readAt(0, header) != std::int64_t(header.size()) ||
        !std::equal(kMagic.begin(), kMagic.end(), header.begin())) {
      return {std::nullopt, LinkOpenError::BadMagic};
    }
    if (readLe16(header.data() + 4) > kLinkFileMaxVersion) {
      return {std::nullopt, LinkOpenError::BadVersion};
    }
    // The count is read as signed; zero or a value with the top bit set leaves the index empty
    // instead of failing.
    const auto count = std::int32_t(readLe32(header.data() + 6));
    const std::uint64_t indexOffset = readLe32(header.data() + 10);
    std::vector<LinkEntry> entries;
    if (count > 0) {
      // Counts the index cannot hold are refused before anything is reserved for them.
      if (indexOffset > *size || std::uint64_t(count) > (*size - indexOffset) / kMinRecordSize) {
        return {std::nullopt, LinkOpenError::BadIndex};
      }
      entries.reserve(std::size_t(count));
      // The reader stops at the file's end, so a record cut off there fails instead of reading
      // beyond.
      IndexReader reader(file, indexOffset, *size);
      for (std::int32_t i = 0; i < count; ++i) {
        std::optional<LinkEntry> entry = readRecord(reader);
        if (!entry) return {std::nullopt, LinkOpenError::BadIndex};
        entries.push_back(std::move(*entry));
      }
      sortIndex(entries);
    }
    return {LinkFile(std::move(file), *size, std::move(entries)), LinkOpenError::None};
  }
};

LinkOpenResult openLinkFile(File file) {
  return LinkFileOpener::open(std::move(file));
}

LinkOpenResult openLinkFile(const std::filesystem::path& path) {
  std::optional<File> file = File::open(path, File::Mode::ReadExisting);
  if (!file) return {std::nullopt, LinkOpenError::CannotOpen};
  LinkOpenResult result = openLinkFile(std::move(*file));
  // The path is set only on success; files opened from a handle keep an empty path.
  if (result.file) LinkFileOpener::setPath(*result.file, path);
  return result;
}

const LinkEntry* LinkFile::find(std::string_view name) const {
  // A name is compared up to its first zero byte, as the stored names are.
  name = name.substr(0, name.find('\0'));
  // lower_bound finds the first entry not less than name; the equality test then rejects a
  // neighbour that only follows it.
  auto it = std::lower_bound(
      entries_.begin(), entries_.end(), name,
      [](const LinkEntry& e, std::string_view n) { return compareLinkNames(e.name, n) < 0; });
  if (it == entries_.end() || compareLinkNames(it->name, name) != 0) return nullptr;
  return &*it;
}

bool LinkFile::contains(const LinkEntry& entry) const {
  // The sum is taken in 64 bits, so offset + size cannot wrap; the bound is the size taken at
  // open.
  return std::uint64_t(entry.offset) + entry.size <= fileSize_;
}

std::optional<std::vector<std::uint8_t>> LinkFile::read(const LinkEntry& entry) {
  if (!contains(entry)) return std::nullopt;
  std::vector<std::uint8_t> bytes(entry.size);
  // A short read gives nullopt rather than a partly filled buffer.
  if (file_.readAt(entry.offset, bytes) != std::int64_t(bytes.size())) return std::nullopt;
  return bytes;
}

const LinkEntry* findLinkEntry(const LinkFile* linkFile, std::string_view name) {
  // A null linkFile is allowed and yields null.
  return linkFile ? linkFile->find(name) : nullptr;
}

}  // namespace morvanta
