#include "scenario-updater/setup_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace morvanta {
namespace {

std::optional<std::uint64_t> sizeOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return std::uint64_t(st.st_size);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

}  // namespace

// Not created when missing: a game without its log was not set up by the installer. The open
// does not wait on a FIFO, and no final link is followed.
std::optional<SetupLog> SetupLog::open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  return SetupLog(fd);
}

SetupLog::SetupLog(SetupLog&& other) noexcept : fd_(other.fd_), lastLineAt_(other.lastLineAt_) {
  other.fd_ = -1;
}

SetupLog& SetupLog::operator=(SetupLog&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    lastLineAt_ = other.lastLineAt_;
    other.fd_ = -1;
  }
  return *this;
}

SetupLog::~SetupLog() {
  if (fd_ >= 0) ::close(fd_);
}

bool SetupLog::append(std::string_view line) {
  lastLineAt_ = sizeOf(fd_);
  if (!lastLineAt_) return false;
  if (writeAll(fd_, std::string(line) + '\n')) return true;
  // Half a line would be a name the uninstaller cannot find.
  withdrawLast();
  return false;
}

bool SetupLog::withdrawLast() {
  if (!lastLineAt_) return false;
  const bool done = ::ftruncate(fd_, off_t(*lastLineAt_)) == 0;
  lastLineAt_.reset();
  return done;
}

}  // namespace morvanta
