#pragma once
// Link files ("GLNK"): an archive of named resources with an index that is read whole at
// open time and searched by name, ignoring ASCII letter case. Bodies are read from the
// open handle with positioned reads, so a streaming thread may share it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/file.h"

namespace morvanta {

struct LinkEntry {
  std::string name;  // CP932 bytes
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

enum class LinkOpenError {
  None,
  CannotOpen,  // missing or unreadable
  BadMagic,    // shorter than a header or not "GLNK"
  BadVersion,  // above kLinkFileMaxVersion
  BadIndex,    // the index lies past the end or ends inside a record
};

inline constexpr std::uint16_t kLinkFileMaxVersion = 101;
inline constexpr std::size_t kLinkHeaderSize = 14;

// The order of the index: ASCII letters compare as lower case, every other byte by its
// unsigned value, a shorter name before a longer one that starts with it.
int compareLinkNames(std::string_view a, std::string_view b);

class LinkFile {
 public:
  // The entries sorted by compareLinkNames, one per name.
  std::span<const LinkEntry> entries() const { return entries_; }

  // The entry whose name equals `name` ignoring ASCII case, or null.
  const LinkEntry* find(std::string_view name) const;

  // True when the entry's body lies wholly inside the file.
  bool contains(const LinkEntry& entry) const;

  // The entry's bytes; nullopt when they do not lie inside the file or cannot be read.
  std::optional<std::vector<std::uint8_t>> read(const LinkEntry& entry);

  // The open handle, for decoders and streams that read at an entry's offset.
  File& file() { return file_; }
  std::uint64_t fileSize() const { return fileSize_; }
  // Where it was opened from; empty when opened from a handle.
  const std::filesystem::path& path() const { return path_; }

 private:
  friend struct LinkFileOpener;
  LinkFile(File file, std::uint64_t fileSize, std::vector<LinkEntry> entries)
      : file_(std::move(file)), fileSize_(fileSize), entries_(std::move(entries)) {}

  File file_;
  std::uint64_t fileSize_ = 0;
  std::vector<LinkEntry> entries_;
  std::filesystem::path path_;
};

struct LinkOpenResult {
  std::optional<LinkFile> file;
  LinkOpenError error = LinkOpenError::None;
};

// Reads the header and the whole index. Index records may come in any order; of records
// whose names are equal ignoring case the first one counts.
LinkOpenResult openLinkFile(const std::filesystem::path& path);
LinkOpenResult openLinkFile(File file);

// The entry named `name` in an open link file, or null; also null without a file.
const LinkEntry* findLinkEntry(const LinkFile* linkFile, std::string_view name);

}  // namespace morvanta
