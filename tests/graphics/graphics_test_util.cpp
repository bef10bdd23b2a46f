/*
 * Supplies the graphics tests with surfaces and planes, filled with a solid colour or with bytes
 * from a 32-bit linear congruential generator. It also gives single-pixel access, byte comparisons
 * and reference formulas that copy the primitives' arithmetic: products kept to a signed 16-bit
 * lane, floor division and clamping. params starts every rectangle at the origin of all three
 * surfaces. runToEnd drives a transition one millisecond at a time and fails the test the first
 * time a pass changes a pixel outside the rectangle it reports.
 */
#include "tests/graphics/graphics_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "media/graphics/screen_stage.h"

namespace morvanta::test {
namespace {

std::uint32_t nextSeed(std::uint32_t& seed) {
  // The state wraps modulo 2^32 through unsigned arithmetic. The top byte is returned because the
  // low bits of such a generator repeat with short periods.
  seed = seed * 1664525u + 1013904223u;
  return seed >> 24;
}

// A product kept to a signed 16-bit lane.
std::int64_t lane16(std::int64_t v) {
  // Keeps the low 16 bits as a signed value: 32895 becomes 32895 - 65536 = -32641, and 65025
  // becomes -511.
  return std::int16_t(std::uint16_t(v & 0xFFFF));
}

std::uint8_t clampByte(std::int64_t v) {
  return std::uint8_t(std::clamp<std::int64_t>(v, 0, 255));
}

bool inside(Rect r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The first pixel that differs between the two pictures of one size outside `reported`;
// rows that did not change are passed over whole.
std::optional<Point> changedOutside(const Surface& before, const Surface& after, Rect reported) {
  // Only width * 3 bytes per row are compared, so anything past the last pixel of a row is
  // ignored.
  const std::size_t rowBytes = std::size_t(after.width()) * 3;
  for (int y = 0; y < after.height(); ++y) {
    const std::uint8_t* was = before.row(y);
    const std::uint8_t* is = after.row(y);
    if (std::memcmp(was, is, rowBytes) == 0) continue;
    for (int x = 0; x < after.width(); ++x) {
      // A differing pixel inside the reported rectangle is allowed, and the scan goes on through
      // the rest of the row.
      if (std::memcmp(was + 3 * x, is + 3 * x, 3) != 0 && !inside(reported, x, y))
        return Point{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace

Surface solid(int width, int height, Bgr colour) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) setPixel(s, x, y, colour);
  }
  return s;
}

Surface noise(int width, int height, std::uint32_t seed) {
  Surface s(width, height);
  for (auto& b : s.pixels()) b = std::uint8_t(nextSeed(seed));
  return s;
}

AlphaPlane noisePlane(int width, int height, std::uint32_t seed) {
  AlphaPlane plane = AlphaPlane::blank(width, height);
  for (auto& b : plane.opacity) b = std::uint8_t(nextSeed(seed));
  return plane;
}

Bgr pixel(const Surface& surface, int x, int y) {
  const std::uint8_t* p = surface.row(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

void setPixel(Surface& surface, int x, int y, Bgr colour) {
  std::memcpy(surface.row(y) + 3 * x, colour.data(), 3);
}

bool sameRect(const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int w, int h) {
  for (int y = 0; y < h; ++y) {
    if (std::memcmp(a.row(ay + y) + 3 * ax, b.row(by + y) + 3 * bx, 3 * std::size_t(w)) != 0) {
      return false;
    }
  }
  return true;
}

bool samePixels(const Surface& a, const Surface& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         sameRect(a, 0, 0, b, 0, 0, a.width(), a.height());
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Division truncates towards zero, so a non-zero remainder with opposite signs needs one step
  // down: -255 / 128 gives -1 with remainder -127, corrected to -2.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::uint8_t refBlend(int s, int o, int level) {
  return clampByte(s + floorDiv(lane16(std::int64_t(o - s) * level), 128));
}

std::uint8_t refBrighten(int s, int level) {
  return clampByte(s + floorDiv(lane16(std::int64_t(255 - s) * level), 128));
}

std::uint8_t refDarken(int s, int level) {
  return clampByte(s - floorDiv(lane16(std::int64_t(s) * level), 128));
}

std::uint8_t refAlpha(int s, int o, int alpha) {
  // There is no lane or clamp here because the result lies between s and o. For s 255, o 0, alpha
  // 255 this gives 255 + floor(-65025 / 256) = 255 - 255 = 0.
  return std::uint8_t(s + floorDiv(std::int64_t(alpha) * (o - s), 256));
}

std::uint8_t refAlphaLevel(int s, int o, int alpha, int level) {
  // 32768 is 256 * 128, the opacity and level scales combined.
  return std::uint8_t(s + floorDiv(std::int64_t(alpha) * level * (o - s), 32768));
}

BlitParams params(Surface& dst, const Surface& src, const Surface* overlay, int width, int height) {
  BlitParams p = copyParams(dst, 0, 0, width, height, src, 0, 0);
  p.overlay = overlay;
  return p;
}

TransitionRun runToEnd(ScreenStage& stage, std::uint32_t fromMs, std::uint32_t limitMs,
                       int effectSkip, bool ctrlHeld) {
  TransitionRun run;
  Surface before = stage.screen;
  bool strayFound = false;  // one failure tells; a wrong rectangle is wrong in every pass
  for (std::uint32_t now = fromMs; now <= limitMs; ++now) {
    const TransitionPass pass = runTransition(stage, now, effectSkip, ctrlHeld);
    if (!pass.changed.empty()) ++run.drawingPasses;
    const Rect r = pass.changed;
    const std::optional<Point> at =
        strayFound ? std::nullopt : changedOutside(before, stage.screen, r);
    if (at) {
      strayFound = true;
      ADD_FAILURE() << "the pass at " << now << " ms changed the pixel (" << at->x << ", " << at->y
                    << ") outside the rectangle it reported, (" << r.left << ", " << r.top
                    << ") to (" << r.right << ", " << r.bottom << ")";
    }
    // before advances only when the picture changed, so each pass is checked against the screen as
    // the previous pass left it.
    if (stage.screen.pixels() != before.pixels()) before = stage.screen;
    if (pass.finished) {
      run.finished = true;
      run.finishedAt = now;
      return run;
    }
  }
  return run;
}

}  // namespace morvanta::test
