// SG decoding against libpng on the same procedurally drawn pictures, in megabytes of
// decoded pixels per second (bytes_per_second). Both decode into a new 24-bit surface.
// SG pictures are decoded a block per core, so every case is timed on the wall clock;
// SgDecodeOneCore decodes the same blocks in order on one thread.

#include <benchmark/benchmark.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "common/file.h"
#include "formats/image_format.h"
#include "media/graphics/image_decoder.h"
#include "media/graphics/sg_blocks.h"
#include "tools/mvtimg/png_io.h"
#include "tools/mvtimg/sg_encoder.h"

namespace {

using morvanta::Surface;

// A painted-looking scene: a sky gradient, a ground gradient, shaded discs and panels,
// and a little sensor-like noise, so neither coder sees only flat areas.
Surface drawScene(int width, int height) {
  Surface s;
  s.create(width, height, 24);
  std::uint32_t seed = 12345;
  auto noise = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return int(seed >> 29) - 4;  // -4 … 3
  };
  // Sky above three fifths of the height and ground below: at a height of 480, 288 rows are sky.
  const int horizon = height * 3 / 5;
  // Each pixel is painted in layers, each overwriting the last: the gradient, then the discs, then
  // the panel, with noise added to every channel at the end.
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = s.row(y);
    for (int x = 0; x < width; ++x) {
      int r, g, b;
      if (y < horizon) {
        // Sky brightens toward the horizon: at y = 144 of a 288-row sky, r = 140, g = 180 and b =
        // 215.
        r = 90 + 100 * y / horizon;
        g = 140 + 80 * y / horizon;
        b = 230 - 30 * y / horizon;
      } else {
        // Going down, the ground gets redder (up to +60) and less green (up to −40), plus up to 20
        // more red across the width; integer division floors each term.
        r = 70 + 60 * (y - horizon) / (height - horizon) + 20 * x / width;
        g = 120 - 40 * (y - horizon) / (height - horizon);
        b = 50;
      }
      for (int d = 0; d < 5; ++d) {
        const double cx = width * (0.15 + 0.18 * d), cy = height * (0.3 + 0.1 * (d % 3));
        // Five discs with centres from 0.15 to 0.87 of the width; at 640 × 480 the first sits at
        // (96, 144) with radius 38.4, and later discs paint over earlier ones.
        const double radius = height * (0.08 + 0.03 * d);
        const double dist = std::hypot(x - cx, y - cy);
        if (dist < radius) {
          // Shade falls from 1 at a disc's centre to 0.4 at its rim.
          const double shade = 1.0 - 0.6 * dist / radius;
          r = int((200 - 30 * d) * shade);
          g = int((80 + 35 * d) * shade);
          b = int((60 + 20 * d) * shade);
        }
      }
      if (x > width / 2 && x < width * 3 / 4 && y > height / 2 && y < height * 7 / 8) {
        // The parity of x / 16 + y / 16 gives a checkerboard of 16-pixel squares alternating red
        // 160 and 190.
        r = 160 + 30 * ((x / 16 + y / 16) & 1);
        g = 150;
        b = 140 - (x - width / 2) * 40 / width;
      }
      auto clamp = [](int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
      // Stored as blue, green, red in each 3-byte pixel.
      row[3 * x] = clamp(b + noise());
      row[3 * x + 1] = clamp(g + noise());
      row[3 * x + 2] = clamp(r + noise());
    }
  }
  return s;
}

struct Encoded {
  std::vector<std::uint8_t> sg;
  std::vector<std::uint8_t> png;
};

// Encodes each size's scene once, as both SG and PNG, and keeps it for the rest of the run.
// std::map nodes never move, so the returned reference stays valid as other sizes are added.
const Encoded& encoded(int width, int height) {
  static std::map<std::pair<int, int>, Encoded> cache;
  auto [it, fresh] = cache.try_emplace({width, height});
  if (fresh) {
    const Surface scene = drawScene(width, height);
    it->second.sg = morvanta::mvtimg::encodeSg(scene).value();
    morvanta::mvtimg::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = scene.row(y) + 3 * x;
        std::uint8_t* q = picture.pixel(x, y);
        // The PNG gets the same pixels reordered to RGBA with full opacity, so both coders
        // compress identical images.
        q[0] = p[2];
        q[1] = p[1];
        q[2] = p[0];
        q[3] = 255;
      }
    }
    it->second.png = morvanta::mvtimg::encodePng(picture).value();
  }
  return it->second;
}

void report(benchmark::State& state, std::size_t compressed) {
  // Decoded bytes are width × height × 3, for example 921,600 per decode at 640 × 480;
  // compressed_kb records the input's size for each coder.
  const auto pixelBytes = std::int64_t(state.range(0) * state.range(1) * 3);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * pixelBytes);
  state.counters["compressed_kb"] = double(compressed) / 1024.0;
}

void SgDecode(benchmark::State& state) {
  const Encoded& data = encoded(int(state.range(0)), int(state.range(1)));
  Surface surface;
  for (auto _ : state) {
    if (!morvanta::decodeImage(surface, data.sg)) state.SkipWithError("SG decode failed");
    benchmark::DoNotOptimize(surface.pixels().data());
  }
  report(state, data.sg.size());
}

// The blocks in order on the calling thread: what every core adds.
void SgDecodeOneCore(benchmark::State& state) {
  const Encoded& data = encoded(int(state.range(0)), int(state.range(1)));
  // Reads the header from the file's first kSize bytes to get the block layout that the decoder
  // needs.
  const std::optional<morvanta::SgHeader> header =
      morvanta::SgHeader::parse(std::span<const std::uint8_t, morvanta::SgHeader::kSize>(
          data.sg.data(), morvanta::SgHeader::kSize));
  const morvanta::BlockLayout layout{header->dataOffset, header->bufferSize, header->rowsPerBlock,
                                     header->width, header->height};
  const morvanta::ImageSource source(data.sg);
  Surface surface;
  for (auto _ : state) {
    surface.create(header->width, header->height, 24);
    // The blocks are decoded one after another on this thread, starting at row 0 and stepping by
    // minus the pitch between rows.
    if (!morvanta::decodeBlocksInOrder<3>(source, layout, surface.row(0),
                                          -std::ptrdiff_t(surface.pitch())))
      state.SkipWithError("SG decode failed");
    benchmark::DoNotOptimize(surface.pixels().data());
  }
  report(state, data.sg.size());
}

// The engine's path: straight from an open file at an offset.
void SgDecodeFromFile(benchmark::State& state) {
  const Encoded& data = encoded(int(state.range(0)), int(state.range(1)));
  std::string path = (std::filesystem::temp_directory_path() / "mvt-bench-XXXXXX").string();
  // mkstemp is used only to reserve a unique name; the descriptor is closed at once and File::open
  // reopens the path.
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  {
    std::optional<morvanta::File> out =
        morvanta::File::open(path, morvanta::File::Mode::WriteTruncate);
    if (!out || !out->writeAll(data.sg)) state.SkipWithError("cannot write scratch file");
  }
  std::optional<morvanta::File> file =
      morvanta::File::open(path, morvanta::File::Mode::ReadExisting);
  Surface surface;
  for (auto _ : state) {
    // Each pass decodes from offset 0 of the same open file.
    if (!file || !morvanta::decodeImage(surface, *file, 0)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(surface.pixels().data());
  }
  std::filesystem::remove(path);
  report(state, data.sg.size());
}

// A cursor over an in-memory PNG, given to libpng as its I/O pointer.
struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Written as a remaining-bytes check so that position + count cannot overflow; png_error does
  // not return but longjmps to the setjmp in decodePngInto.
  if (count > reader->size - reader->position) png_error(png, "read past the end");
  std::memcpy(out, reader->data + reader->position, count);
  reader->position += count;
}

// libpng's ordinary reading interface, rows written straight into the surface as BGR.
bool decodePngInto(const std::vector<std::uint8_t>& bytes, Surface& surface) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{bytes.data(), bytes.size()};
  // The return point for every libpng error after this one: control comes back here with a
  // non-zero value, the structs are freed and false is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &reader, readFromMemory);
  png_read_info(png, info);
  // png_set_bgr has libpng hand back red and blue swapped, matching the surface's blue-first
  // bytes.
  png_set_bgr(png);
  const int width = int(png_get_image_width(png, info));
  const int height = int(png_get_image_height(png, info));
  // A fresh surface each time, as decodeImage makes one.
  surface.create(width, height, 24);
  // Each row is read straight into its surface row, with no intermediate buffer.
  for (int y = 0; y < height; ++y) png_read_row(png, surface.row(y), nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void PngDecode(benchmark::State& state) {
  const Encoded& data = encoded(int(state.range(0)), int(state.range(1)));
  Surface surface;
  for (auto _ : state) {
    if (!decodePngInto(data.png, surface)) state.SkipWithError("PNG decode failed");
    benchmark::DoNotOptimize(surface.pixels().data());
  }
  report(state, data.png.size());
}

// Each case runs at 640 × 480 and at 1920 × 1080; state.range(0) and range(1) are the width and
// height.
BENCHMARK(SgDecode)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SgDecodeOneCore)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SgDecodeFromFile)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PngDecode)
    ->Args({640, 480})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
