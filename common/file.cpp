#include "common/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace morvanta {
namespace {

int openFlags(File::Mode mode) {
  switch (mode) {
    case File::Mode::ReadExisting:
      return O_RDONLY;
    case File::Mode::WriteTruncate:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case File::Mode::ReadWriteCreate:
      return O_RDWR | O_CREAT;
  }
  return O_RDONLY;
}

template <typename Op>
std::int64_t retrying(Op op, std::size_t total) {
  std::size_t done = 0;
  while (done < total) {
    ssize_t n = op(done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return done > 0 ? std::int64_t(done) : -1;
    if (n == 0) break;
    done += std::size_t(n);
  }
  return std::int64_t(done);
}

// Whether `fd` is a plain file's; if so it is made blocking again (only the open must not
// wait), and if not errno says why.
bool plainFile(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

// A game's files are plain files. A FIFO, a device or a socket planted under a game's name
// would hold the open (a FIFO waits for its other end) or a read for ever, with the
// instance lock taken, so the open does not wait and anything else counts as a file that
// cannot be opened, the error the game already has for a missing or unreadable one.
std::optional<File> File::open(const std::filesystem::path& path, Mode mode) {
  int fd = ::open(path.c_str(), openFlags(mode) | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return std::nullopt;
  if (!plainFile(fd)) {
    const int why = errno;
    ::close(fd);
    errno = why;
    return std::nullopt;
  }
  return File(fd);
}

File::File(File&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

std::int64_t File::read(std::span<std::uint8_t> out) {
  return retrying(
      [&](std::size_t done) { return ::read(fd_, out.data() + done, out.size() - done); },
      out.size());
}

std::int64_t File::write(std::span<const std::uint8_t> in) {
  return retrying(
      [&](std::size_t done) { return ::write(fd_, in.data() + done, in.size() - done); },
      in.size());
}

std::int64_t File::readAt(std::uint64_t offset, std::span<std::uint8_t> out) {
  return retrying(
      [&](std::size_t done) {
        return ::pread(fd_, out.data() + done, out.size() - done, off_t(offset + done));
      },
      out.size());
}

std::int64_t File::writeAt(std::uint64_t offset, std::span<const std::uint8_t> in) {
  return retrying(
      [&](std::size_t done) {
        return ::pwrite(fd_, in.data() + done, in.size() - done, off_t(offset + done));
      },
      in.size());
}

bool File::sync() {
  return ::fsync(fd_) == 0;
}

bool File::seek(std::uint64_t offset) {
  return ::lseek(fd_, off_t(offset), SEEK_SET) >= 0;
}

bool File::skip(std::uint64_t count) {
  return ::lseek(fd_, off_t(count), SEEK_CUR) >= 0;
}

std::optional<std::uint64_t> File::size() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return std::nullopt;
  return std::uint64_t(st.st_size);
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path) {
  auto file = File::open(path, File::Mode::ReadExisting);
  if (!file) return std::nullopt;
  auto size = file->size();
  if (!size) return std::nullopt;
  std::vector<std::uint8_t> bytes(*size);
  if (!file->readAll(bytes)) return std::nullopt;
  return bytes;
}

bool replaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string* why) {
  // errno is put back last: the clean-up after a failure must not lose it.
  const auto fail = [why](int error, std::string reason) {
    if (why) *why = std::move(reason);
    errno = error;
    return false;
  };
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(temporary, ec))) {
    std::filesystem::remove(temporary, ec);
  }
  errno = 0;
  auto file = File::open(temporary, File::Mode::WriteTruncate);
  if (!file) {
    const int error = errno;
    return fail(error, error != 0 ? std::strerror(error) : "cannot be created");
  }
  errno = 0;
  const bool written = file->writeAll(bytes) && file->sync();
  const int writeError = errno;
  const std::string reason = writeError != 0 ? std::strerror(writeError) : "written short";
  file.reset();
  if (written) {
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return true;
  }
  const int error = written ? ec.value() : writeError;
  const std::string renameReason = written ? ec.message() : reason;
  std::filesystem::remove(temporary, ec);
  return fail(error, renameReason);
}

}  // namespace morvanta
