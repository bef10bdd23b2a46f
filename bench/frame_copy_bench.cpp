// Handing a 640 x 480 frame of the engine (bottom-up blue-green-red rows) to the desktop
// window's picture, against copying the same bytes with memcpy. The game's first picture
// and every change on screen go through this copy.

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/qt/qt_frame_copy.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kStride = kWidth * 3;

std::vector<std::uint8_t> scribbledFrame() {
  std::vector<std::uint8_t> bytes(std::size_t(kStride) * kHeight);
  std::uint32_t seed = 1;
  for (auto& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = std::uint8_t(seed >> 16);
  }
  return bytes;
}

void BM_CopyFrameToImage(benchmark::State& state) {
  const auto bytes = scribbledFrame();
  const morvanta::FrameView frame{kWidth, kHeight, kStride, bytes};
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (auto _ : state) {
    benchmark::DoNotOptimize(morvanta::copyFrameToImage(frame, {0, 0, kWidth, kHeight}, image));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_CopyFrameToImage);

// The floor: the frame's bytes copied as they are, row by row into the picture's rows.
void BM_MemcpyRows(benchmark::State& state) {
  const auto bytes = scribbledFrame();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y) {
      std::memcpy(image.scanLine(y), bytes.data() + std::size_t(kHeight - 1 - y) * kStride,
                  kStride);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * std::int64_t(bytes.size()));
}
BENCHMARK(BM_MemcpyRows);

}  // namespace
