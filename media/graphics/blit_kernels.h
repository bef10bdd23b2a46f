#pragma once
// The inner loops of the blit primitives, one row at a time over 24-bit pixels. A
// destination may be the same memory as a source; every byte is read before it is
// written, as if processed one after another.

#include <cstddef>
#include <cstdint>

namespace morvanta::kernels {

// A key colour in the order of the surface bytes.
struct KeyColour {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
};

// From 0x00BBGGRR, red in the low byte.
constexpr KeyColour keyFromColourRef(std::uint32_t colourRef) {
  return {std::uint8_t(colourRef >> 16), std::uint8_t(colourRef >> 8), std::uint8_t(colourRef)};
}

// Each byte s + (o - s) * level / 128, the product a 16-bit lane, the result clamped.
void blendBytes(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o, std::size_t n,
                std::uint8_t level);
// Each byte s + (255 - s) * level / 128, or s - s * level / 128, as above.
void brightenBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n, std::uint8_t level);
void darkenBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n, std::uint8_t level);
// Each byte 255 - s.
void invertBytes(std::uint8_t* d, const std::uint8_t* s, std::size_t n);

// Each byte s + floor(a * (o - s) / 256), a one opacity per pixel.
void alphaPixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                 const std::uint8_t* alpha, std::size_t pixels);
// Each byte s + floor(a * level * (o - s) / 32768), stored modulo 256.
void alphaLevelPixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                      const std::uint8_t* alpha, std::size_t pixels, std::uint8_t level);
// The plain blend, except that pixels whose overlay equals the key take s.
void keyedBlendPixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                      std::size_t pixels, std::uint8_t level, KeyColour key);
// o, except that pixels whose overlay equals the key take s.
void keyedCompositePixels(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* o,
                          std::size_t pixels, KeyColour key);

}  // namespace morvanta::kernels
