#pragma once
// Hand-built fixtures for the graphics I/O tests: bitmaps, SG images, A-planes and link
// files assembled byte by byte, and a scratch folder.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace morvanta::testing {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void put32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
inline void putText(Bytes& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// One block of a compressed image: its initial values and its stream words in the order
// the decoder loads them.
struct Block {
  std::array<std::uint8_t, 3> initial{};
  std::vector<std::uint32_t> words;
};

// The first block header, then each body with the next block's header after its words,
// followed by `padding` bytes the blocks do not use (none where an encoder puts it).
inline Bytes blockData(const std::vector<Block>& blocks, std::uint32_t& bufferSize,
                       std::uint32_t padding = 0) {
  Bytes out;
  bufferSize = 0;
  auto header = [&](std::size_t i) {
    const std::uint32_t size =
        std::uint32_t(blocks[i].words.size() * 4 + (i + 1 < blocks.size() ? 8 + padding : 0));
    bufferSize = std::max(bufferSize, size);
    put32(out, size);
    out.insert(out.end(), blocks[i].initial.begin(), blocks[i].initial.end());
    out.push_back(0);
  };
  header(0);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (std::uint32_t w : blocks[i].words) put32(out, w);
    if (i + 1 == blocks.size()) break;
    header(i + 1);
    out.insert(out.end(), padding, 0xA5);
  }
  return out;
}

struct APlaneSpec {
  APlaneSpec(int w, int h, int rows, std::vector<Block> b)
      : width(w), height(h), rowsPerBlock(rows), blocks(std::move(b)) {}
  int width = 1;
  int height = 1;
  int rowsPerBlock = 1;
  std::vector<Block> blocks;
};

inline Bytes aPlane(const APlaneSpec& layout) {
  std::uint32_t bufferSize = 0;
  const Bytes data = blockData(layout.blocks, bufferSize);
  Bytes out = {'A', ' '};
  put16(out, 100);
  put16(out, std::uint32_t(layout.width));
  put16(out, std::uint32_t(layout.height));
  put16(out, std::uint32_t(layout.rowsPerBlock));
  put16(out, 0);
  put32(out, bufferSize);
  put32(out, 24);
  put32(out, std::uint32_t(layout.width * layout.height));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

struct SgLayout {
  SgLayout(int w, int h, int rows, std::vector<Block> b)
      : width(w), height(h), rowsPerBlock(rows), blocks(std::move(b)) {}
  int width = 1;
  int height = 1;
  int rowsPerBlock = 1;
  std::vector<Block> blocks;
  std::uint32_t alphaFlag = 0;
  Bytes alpha;                // placed after the pixel data
  std::uint32_t padding = 0;  // unused bytes after each next block's header
};

inline Bytes sgImage(const SgLayout& layout) {
  std::uint32_t bufferSize = 0;
  const Bytes data = blockData(layout.blocks, bufferSize, layout.padding);
  Bytes out = {'S', 'G'};
  put16(out, 100);
  put16(out, std::uint32_t(layout.width));
  put16(out, std::uint32_t(layout.height));
  put32(out, layout.alphaFlag);
  put16(out, std::uint32_t(layout.rowsPerBlock));
  put16(out, 0xBEEF);  // ignored
  put32(out, bufferSize);
  put32(out, 32);
  put32(out, 0xDEADBEEF);  // reserved
  put32(out, std::uint32_t(32 + data.size()));
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), layout.alpha.begin(), layout.alpha.end());
  return out;
}

struct BitmapLayout {
  BitmapLayout(int w, int h, int bits, std::vector<std::uint32_t> t, Bytes p)
      : width(w), height(h), bitCount(bits), table(std::move(t)), pixels(std::move(p)) {}
  int width = 1;
  int height = 1;
  int bitCount = 24;
  std::vector<std::uint32_t> table;  // written as given, after the 40-byte header
  Bytes pixels;                      // rows bottom first, padded to 4 bytes
  std::uint32_t infoSize = 40;
  std::uint32_t compression = 0;
  std::uint32_t colourCount = 0;
};

inline Bytes bitmap(const BitmapLayout& layout) {
  const std::uint32_t pixelOffset = std::uint32_t(14 + 40 + layout.table.size() * 4);
  Bytes out = {'B', 'M'};
  put32(out, std::uint32_t(pixelOffset + layout.pixels.size()));
  put32(out, 0);
  put32(out, pixelOffset);
  put32(out, layout.infoSize);
  put32(out, std::uint32_t(layout.width));
  put32(out, std::uint32_t(layout.height));
  put16(out, 1);
  put16(out, std::uint32_t(layout.bitCount));
  put32(out, layout.compression);
  put32(out, std::uint32_t(layout.pixels.size()));
  put32(out, 0);
  put32(out, 0);
  put32(out, layout.colourCount);
  put32(out, 0);
  for (std::uint32_t entry : layout.table) put32(out, entry);
  out.insert(out.end(), layout.pixels.begin(), layout.pixels.end());
  return out;
}

struct Record {
  std::string name;
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

// A link file: header, then `bodies` at offset 14, then the records as given.
inline Bytes linkFile(const std::vector<Record>& records, const Bytes& bodies = {},
                      std::uint16_t version = 100) {
  Bytes out = {'G', 'L', 'N', 'K'};
  put16(out, version);
  put32(out, std::uint32_t(records.size()));
  put32(out, std::uint32_t(14 + bodies.size()));
  out.insert(out.end(), bodies.begin(), bodies.end());
  for (const Record& r : records) {
    out.push_back(std::uint8_t(r.name.size()));
    putText(out, r.name);
    put32(out, r.offset);
    put32(out, r.size);
  }
  return out;
}

// A folder of its own for one test, removed afterwards.
class ScratchDir {
 public:
  ScratchDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("morvanta-gio-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  std::filesystem::path write(std::string_view name, const Bytes& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file;
  }

  static Bytes read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace morvanta::testing
