/*
 * Draws the starter title picture one pixel at a time and encodes it as PNG: a sky shaded from top
 * to bottom above a wavy ridge, and darker hills below it.
 */
#include "tools/mvtgame/template_picture.h"

#include <cmath>

#include "tools/mvtimg/picture.h"
#include "tools/mvtimg/png_io.h"

namespace morvanta::mvtgame {
namespace {

constexpr int kWidth = 640;  // the engine's screen until a scenario changes it
constexpr int kHeight = 480;

std::uint8_t mix(int from, int to, double t) {
  return std::uint8_t(std::lround(from + (to - from) * t));
}

// Where the hills' ridge lies in column x: two slow waves.
int ridge(int x) {
  // The ridge stays within 360 plus or minus 38, which puts it roughly between rows 322 and 398.
  return int(360 + 24 * std::sin(x / 90.0) + 14 * std::sin(x / 37.0 + 1.0));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> titlePicturePng() {
  mvtimg::Picture picture;
  picture.width = kWidth;
  picture.height = kHeight;
  picture.rgba.resize(std::size_t(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    // t runs from 0 at the top row to 1 at the bottom row (479/479), so mix gives each channel its
    // `from` value at the top and its `to` value at the bottom.
    const double t = double(y) / (kHeight - 1);
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      if (y >= ridge(x)) {
        p[0] = 28;
        p[1] = mix(40, 24, t);
        p[2] = mix(60, 36, t);
      } else {
        p[0] = mix(30, 250, t);
        p[1] = mix(40, 160, t);
        p[2] = mix(110, 120, t);
      }
      p[3] = 255;
    }
  }
  return mvtimg::encodePng(picture);
}

}  // namespace morvanta::mvtgame
