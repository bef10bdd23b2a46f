/*
 * Takes a non-blocking exclusive flock on a file in the runtime directory: a lock already held
 * gives nullopt, while a file that cannot be opened gives an object with fd -1 that guards
 * nothing. Moves pass the descriptor on and leave -1 behind; closing it releases the lock.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace morvanta {

std::optional<InstanceLock> InstanceLock::acquire(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::filesystem::path dir = (runtime && *runtime) ? runtime : "/tmp";
  std::filesystem::path path = dir / name;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Without a usable runtime directory there is nothing to guard with; let the game run.
    return InstanceLock(-1);
  }
  // LOCK_NB makes a second instance fail at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return InstanceLock(fd);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace morvanta
