#pragma once

#include <optional>
#include <string>

namespace morvanta {

// One engine per user session: an advisory lock on a file named after the game engine's
// mutex in the runtime directory ($XDG_RUNTIME_DIR, else /tmp). Released on destruction,
// and by the system when the process dies, so a crash never leaves a stale lock.
class InstanceLock {
 public:
  // nullopt when another process holds the lock.
  static std::optional<InstanceLock> acquire(const std::string& name);

  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  ~InstanceLock();

 private:
  explicit InstanceLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace morvanta
