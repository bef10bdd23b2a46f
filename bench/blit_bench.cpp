// Full-screen (1920 x 1080) blit primitives in bytes of destination per second, next to
// memcpy of the same bytes and pixman compositing the same pixels (OVER, x8r8g8b8,
// constant mask), and one pass of a full-screen cross-fade.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "media/graphics/blits.h"
#include "media/graphics/screen_stage.h"
#include "media/graphics/transition.h"

namespace morvanta::bench {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A linear congruential generator that emits the top byte of each state, so a given seed always
// fills the same bytes; seeds 1, 2 and 3 give the three inputs different contents.
void scribble(std::span<std::uint8_t> bytes, std::uint32_t seed) {
  for (std::uint8_t& b : bytes) {
    seed = seed * 1664525u + 1013904223u;
    b = std::uint8_t(seed >> 24);
  }
}

// Three full-screen surfaces and an alpha plane: src, overlay and plane hold pseudo-random bytes,
// while dst is left as create made it and is the destination of every blit.
struct Pictures {
  // random is declared before context, so it is already constructed when context is given it.
  Pictures() : random(), context(random, 0) {
    for (Surface* s : {&dst, &src, &overlay}) s->create(kWidth, kHeight);
    scribble(src.pixels(), 1);
    scribble(overlay.pixels(), 2);
    plane = AlphaPlane::blank(kWidth, kHeight);
    scribble(plane.opacity, 3);
  }

  // A whole-screen copy from src's origin to dst's origin with the overlay attached; each case
  // then sets its own mode on the result.
  BlitParams params() {
    BlitParams p = copyParams(dst, 0, 0, kWidth, kHeight, src, 0, 0);
    p.overlay = &overlay;
    return p;
  }

  // Destination bytes per pass, the unit of every SetBytesProcessed here.
  std::int64_t destinationBytes() const { return std::int64_t(dst.pixels().size()); }

  CrtRandom random;
  BlitContext context;
  Surface dst;
  Surface src;
  Surface overlay;
  AlphaPlane plane;
};

void BM_Memcpy(benchmark::State& state) {
  Pictures pics;
  for (auto _ : state) {
    std::memcpy(pics.dst.pixels().data(), pics.src.pixels().data(), pics.dst.pixels().size());
    // Keeps the compiler from treating the copy as dead.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * pics.destinationBytes());
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_BlendBlitPlain(benchmark::State& state) {
  Pictures pics;
  BlitParams p = pics.params();
  setBlend(p, 64, kPlainBlend);
  for (auto _ : state) {
    blendBlit(pics.context, p);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * pics.destinationBytes());
}
BENCHMARK(BM_BlendBlitPlain)->Unit(benchmark::kMillisecond);

void BM_BrightnessBlit(benchmark::State& state) {
  Pictures pics;
  BlitParams p = pics.params();
  // The brightness case drops the overlay that params() attaches.
  p.overlay = nullptr;
  setBrightness(p, 48, kTowardsWhite);
  for (auto _ : state) {
    brightnessBlit(pics.context, p);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * pics.destinationBytes());
}
BENCHMARK(BM_BrightnessBlit)->Unit(benchmark::kMillisecond);

void BM_CompositeBlitAlpha(benchmark::State& state) {
  Pictures pics;
  BlitParams p = pics.params();
  setCompositeThroughPlane(p, pics.plane);
  for (auto _ : state) {
    compositeBlit(pics.context, p);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * pics.destinationBytes());
}
BENCHMARK(BM_CompositeBlitAlpha)->Unit(benchmark::kMillisecond);

void BM_PatternBlendBlit(benchmark::State& state) {
  Pictures pics;
  BlitParams p = pics.params();
  // The pattern blend gets the same alpha plane that the composite case uses.
  p.plane = &pics.plane;
  setPatternTile(p, {16, 16, 256, 256});
  for (auto _ : state) {
    patternBlendBlit(pics.context, p);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * pics.destinationBytes());
}
BENCHMARK(BM_PatternBlendBlit)->Unit(benchmark::kMillisecond);

// The same pixels in pixman's 32-bit layout, blended 50 % through a constant mask.
void BM_PixmanOverConstantMask(benchmark::State& state) {
  std::vector<std::uint32_t> src(std::size_t(kWidth) * kHeight);
  std::vector<std::uint32_t> dst(src.size());
  std::vector<std::uint8_t> bytes(src.size() * 4);
  scribble(bytes, 1);
  std::memcpy(src.data(), bytes.data(), bytes.size());
  scribble(bytes, 2);
  std::memcpy(dst.data(), bytes.data(), bytes.size());
  pixman_image_t* source =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, src.data(), kWidth * 4);
  pixman_image_t* destination =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, dst.data(), kWidth * 4);
  // pixman colours have 16 bits per channel, so alpha is 0x8000 out of 0xFFFF, and the colour
  // channels stay zero.
  const pixman_color_t half{0, 0, 0, 0x8000};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, destination, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
    benchmark::ClobberMemory();
  }
  // The images are released before the vectors that hold their pixels go out of scope.
  pixman_image_unref(mask);
  pixman_image_unref(destination);
  pixman_image_unref(source);
  state.SetBytesProcessed(state.iterations() * std::int64_t(dst.size() * 4));
}
BENCHMARK(BM_PixmanOverConstantMask)->Unit(benchmark::kMillisecond);

// One pass of run state Effect half-way through a full-screen cross-fade; the window
// presentation is the caller's and not part of it.
void BM_CrossFadePass(benchmark::State& state) {
  CrtRandom random;
  ScreenStage stage(random, 0, kWidth, kHeight);
  Surface picture(kWidth, kHeight);
  scribble(stage.screen.pixels(), 1);
  scribble(picture.pixels(), 2);
  stage.transition.kind = kCrossFade;
  stage.transition.duration = 1000;
  // The fade is prepared with picture before the loop, so each timed pass only runs it.
  prepareTransition(stage, picture, 0, 0, 0, 0, 0, 0, 0, 0);
  for (auto _ : state) {
    // Time 500 of the 1000 duration set above, so every pass computes the same midpoint blend.
    TransitionPass pass = runTransition(stage, 500, 3, false);
    benchmark::DoNotOptimize(pass);
    benchmark::ClobberMemory();
  }
  // Counted in screen bytes, as the blits count destination bytes.
  state.SetBytesProcessed(state.iterations() * std::int64_t(stage.screen.pixels().size()));
}
BENCHMARK(BM_CrossFadePass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvanta::bench
