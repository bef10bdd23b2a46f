#include <cstdlib>
#include <cstring>
#include <vector>

#include "media/graphics/blit_kernel_sets.h"

namespace morvanta::kernels {
namespace {

#if defined(MORVANTA_KERNEL_VARIANTS)
// A build's table is made by code compiled for that build, which may itself use the wider
// instructions: it is only asked for where the processor runs them. Elsewhere the build is
// listed by name, without functions.
KernelSet buildIfSupported(bool supported, const char* name, KernelSet (*make)()) {
  KernelSet set;
  if (supported) set = make();
  set.name = name;
  set.supported = supported;
  return set;
}
#endif

std::vector<KernelSet> makeSets() {
  std::vector<KernelSet> sets{portable::kernelSet()};
  sets.front().supported = true;
#if defined(MORVANTA_KERNEL_VARIANTS)
  __builtin_cpu_init();
  sets.push_back(buildIfSupported(__builtin_cpu_supports("avx2"), "avx2", avx2::kernelSet));
  sets.push_back(
      buildIfSupported(__builtin_cpu_supports("x86-64-v4"), "x86_64_v4", x86_64_v4::kernelSet));
#endif
  return sets;
}

}  // namespace

std::span<const KernelSet> kernelSets() {
  static const std::vector<KernelSet> sets = makeSets();
  return sets;
}

const KernelSet& activeKernels() {
  static const KernelSet* const chosen = [] {
    const std::span<const KernelSet> sets = kernelSets();
    // MORVANTA_BLIT_KERNELS names the build to use instead, for tests and measurements; a
    // build this processor cannot run is never taken.
    if (const char* wanted = std::getenv("MORVANTA_BLIT_KERNELS")) {
      for (const KernelSet& set : sets) {
        if (set.supported && std::strcmp(set.name, wanted) == 0) return &set;
      }
    }
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
      if (it->supported) return &*it;
    }
    return &sets.front();
  }();
  return *chosen;
}

void blendBytes(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o, std::size_t n,
                std::uint8_t level) {
  activeKernels().blendBytes(d, s, o, n, level);
}

void brightenBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n, std::uint8_t level) {
  activeKernels().brightenBytes(d, s, n, level);
}

void darkenBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n, std::uint8_t level) {
  activeKernels().darkenBytes(d, s, n, level);
}

void invertBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
  activeKernels().invertBytes(d, s, n);
}

void alphaPixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                 const std::uint8_t* alpha, std::size_t pixels) {
  activeKernels().alphaPixels(d, s, o, alpha, pixels);
}

void alphaLevelPixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                      const std::uint8_t* alpha, std::size_t pixels, std::uint8_t level) {
  activeKernels().alphaLevelPixels(d, s, o, alpha, pixels, level);
}

void keyedBlendPixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                      std::size_t pixels, std::uint8_t level, KeyColour key) {
  activeKernels().keyedBlendPixels(d, s, o, pixels, level, key);
}

void keyedCompositePixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                          std::size_t pixels, KeyColour key) {
  activeKernels().keyedCompositePixels(d, s, o, pixels, key);
}

}  // namespace morvanta::kernels
