#pragma once
// The builds of the blit kernels that this binary contains, one per instruction set, and
// the one the processor runs. The functions of blit_kernels.h call the chosen build.

#include <cstddef>
#include <cstdint>
#include <span>

#include "media/graphics/blit_kernels.h"

namespace morvanta::kernels {

struct KernelSet {
  const char* name = "";
  bool supported = false;  // this processor can run it
  void (*blendBytes)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                     std::uint8_t) = nullptr;
  void (*brightenBytes)(std::uint8_t*, const std::uint8_t*, std::size_t, std::uint8_t) = nullptr;
  void (*darkenBytes)(std::uint8_t*, const std::uint8_t*, std::size_t, std::uint8_t) = nullptr;
  void (*invertBytes)(std::uint8_t*, const std::uint8_t*, std::size_t) = nullptr;
  void (*alphaPixels)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                      std::size_t) = nullptr;
  void (*alphaLevelPixels)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                           const std::uint8_t*, std::size_t, std::uint8_t) = nullptr;
  void (*keyedBlendPixels)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                           std::uint8_t, KeyColour) = nullptr;
  void (*keyedCompositePixels)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, std::size_t,
                               KeyColour) = nullptr;
};

// Every build in this binary, the portable one first and the widest last.
std::span<const KernelSet> kernelSets();

// The widest build the processor supports, chosen once.
const KernelSet& activeKernels();

// Each build's table, made by the translation unit compiled for it.
namespace portable {
KernelSet kernelSet();
}
namespace avx2 {
KernelSet kernelSet();
}
namespace x86_64_v4 {
KernelSet kernelSet();
}

}  // namespace morvanta::kernels
