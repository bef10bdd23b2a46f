#pragma once
// Bytes that start as zero without being written. A large block comes straight from the
// kernel's zeroed pages (calloc), so a picture pays for its memory only where something is
// drawn: the screen and background surfaces made at start-up cost no time until used.

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace morvanta {

template <class T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    void* block = std::calloc(count, sizeof(T));
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t) noexcept { std::free(block); }

  // Value-initialised elements are already zero in a block fresh from allocate(): a
  // ZeroedBytes is sized once, by making it, never grown in place (growing within its
  // capacity would leave old bytes where zeros are expected).
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const noexcept {
    return true;
  }
};

using ZeroedBytes = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;

}  // namespace morvanta
