#pragma once
// A file handle that closes itself, with the three ways the engine opens files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morvanta {

class File {
 public:
  enum class Mode {
    ReadExisting,     // read only; fails when missing
    WriteTruncate,    // write only; created or emptied
    ReadWriteCreate,  // read and write; created when missing, contents kept
  };

  // Opens plain files only: a directory, FIFO, device or socket is refused as if the open
  // had failed, and the open never waits for one. On failure errno says why.
  static std::optional<File> open(const std::filesystem::path& path, Mode mode);

  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Both return the number of bytes moved, which may be short; -1 on failure.
  std::int64_t read(std::span<std::uint8_t> out);
  std::int64_t write(std::span<const std::uint8_t> in);
  // Positioned forms; the file position is left alone.
  std::int64_t readAt(std::uint64_t offset, std::span<std::uint8_t> out);
  std::int64_t writeAt(std::uint64_t offset, std::span<const std::uint8_t> in);

  // Reads or writes exactly the span; false when short or failed.
  bool readAll(std::span<std::uint8_t> out) { return read(out) == std::int64_t(out.size()); }
  bool writeAll(std::span<const std::uint8_t> in) { return write(in) == std::int64_t(in.size()); }

  // Flushes the contents to the disk.
  bool sync();
  bool seek(std::uint64_t offset);
  bool skip(std::uint64_t count);
  std::optional<std::uint64_t> size() const;

 private:
  explicit File(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The whole file, or nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path);

// `bytes` become the file at `path` whole, or the file stays as it was: they go to
// "PATH.tmp" beside it, which replaces it once they are all on the disk. A leftover of a
// killed write or a link planted at the temporary name is removed first, so nothing is
// written through it (a folder there makes the write fail). On failure `why`, when given,
// says what went wrong, and errno is the failing call's (0 for a write cut short).
bool replaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string* why = nullptr);

}  // namespace morvanta
