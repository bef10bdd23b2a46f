/*
 * Writes a frame as an 8-bit-per-channel RGB PNG through libpng, one row at a time. PngWriteStruct
 * owns the libpng write and info structures, and FileCloser closes the output file. fillRgbRow
 * reorders each frame row into a single reused buffer. Everything that needs cleanup exists before
 * setjmp, so any libpng error simply returns false and lets the destructors run.
 */
#include "media/graphics/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace morvanta {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

class PngWriteStruct {
 public:
  PngWriteStruct() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png_) info_ = png_create_info_struct(png_);
  }
  // The info pointer is passed as null when creating it failed, so only the write struct is
  // destroyed.
  ~PngWriteStruct() { png_destroy_write_struct(&png_, info_ ? &info_ : nullptr); }
  PngWriteStruct(const PngWriteStruct&) = delete;
  PngWriteStruct& operator=(const PngWriteStruct&) = delete;

  bool valid() const { return png_ && info_; }
  png_structp png() { return png_; }
  png_infop info() { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Reads three bytes per pixel and swaps the first and third. Stored blue-green-red becomes the
// red-green-blue order PNG rows use.
void fillRgbRow(const FrameView& frame, int y, std::vector<png_byte>& row) {
  const std::uint8_t* src = frame.rowFromTop(y);
  for (int x = 0; x < frame.width; ++x) {
    row[std::size_t(x) * 3 + 0] = src[x * 3 + 2];
    row[std::size_t(x) * 3 + 1] = src[x * 3 + 1];
    row[std::size_t(x) * 3 + 2] = src[x * 3 + 0];
  }
}

}  // namespace

bool writePng(const std::filesystem::path& file, const FrameView& frame) {
  // Empty frames are refused before fopen, so no empty file is created for them.
  if (frame.width <= 0 || frame.height <= 0) return false;
  // Mode "wb" truncates any existing file at that path.
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) return false;
  PngWriteStruct writer;
  if (!writer.valid()) return false;
  std::vector<png_byte> row(std::size_t(frame.width) * 3);
  // libpng reports errors by longjmp: everything with a destructor exists before this.
  if (setjmp(png_jmpbuf(writer.png()))) return false;
  png_init_io(writer.png(), out.get());
  png_set_IHDR(writer.png(), writer.info(), png_uint_32(frame.width), png_uint_32(frame.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer.png(), writer.info());
  // Rows go out top row first, the order PNG stores them, while rowFromTop hides the frame's own
  // row order.
  for (int y = 0; y < frame.height; ++y) {
    fillRgbRow(frame, y, row);
    png_write_row(writer.png(), row.data());
  }
  png_write_end(writer.png(), nullptr);
  return true;
}

}  // namespace morvanta
