/*
 * Tests copyFrameToImage, which copies a rectangle of a bottom-up BGR frame with 4-byte-aligned
 * rows into a QImage. The function turns the rows around, clips the rectangle to both the frame
 * and the image, and returns the rectangle it copied, or an empty one if the frame's bytes are too
 * few. TestFrame encodes each pixel's position in its colour (red x, green y, blue 0x80) and fills
 * row padding with 0xEE. A misplaced or stray byte therefore shows as a wrong colour.
 */
#include "platform/qt/qt_frame_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morvanta {
namespace {

// A bottom-up BGR picture whose colour tells where each pixel is: red = x, green = y.
struct TestFrame {
  int width;
  int height;
  // Row bytes are rounded up to a multiple of 4: 33 pixels are 99 bytes, padded to 100.
  int stride = (width * 3 + 3) & ~3;
  // Declared after width, height and stride, so makeBytes sees all three already set.
  std::vector<std::uint8_t> bytes = makeBytes();

  std::vector<std::uint8_t> makeBytes() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(stride) * height, 0xEE);
    for (int y = 0; y < height; ++y) {
      // Bottom-up storage: picture row y is row height-1-y in memory.
      std::uint8_t* row = out.data() + static_cast<std::size_t>(height - 1 - y) * stride;
      for (int x = 0; x < width; ++x) {
        row[x * 3 + 0] = 0x80;
        row[x * 3 + 1] = static_cast<std::uint8_t>(y);
        row[x * 3 + 2] = static_cast<std::uint8_t>(x);
      }
    }
    return out;
  }
  FrameView view() const { return {width, height, stride, bytes}; }
};

QImage blackImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

TEST(FrameCopy, CopiesOnlyTheRectangleTurningBottomUpRowsAround) {
  const TestFrame frame{33, 21};  // 99 bytes a row, padded to 100
  QImage image = blackImage(33, 21);

  // Right and bottom are exclusive. Pixel (29,19) is copied, while (30,19) and (29,20) stay black.
  EXPECT_EQ(copyFrameToImage(frame.view(), {2, 3, 30, 20}, image), (Rect{2, 3, 30, 20}));

  EXPECT_EQ(image.pixel(2, 3), qRgb(2, 3, 0x80));
  EXPECT_EQ(image.pixel(29, 19), qRgb(29, 19, 0x80));
  EXPECT_EQ(image.pixel(1, 3), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(30, 19), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(29, 20), qRgb(0, 0, 0));
}

// Rows are copied several pixels at a time: every run length and starting column around
// that grouping gives each pixel its own three bytes, and nothing beside the rectangle.
TEST(FrameCopy, EveryRunLengthAndStartKeepsEachPixelsChannels) {
  TestFrame frame{13, 2};
  for (int y = 0; y < 2; ++y) {
    // Gives each pixel its own blue, so channels taken from a neighbouring pixel show up. With two
    // rows, row y is stored at 1-y.
    std::uint8_t* row = frame.bytes.data() + static_cast<std::size_t>(1 - y) * frame.stride;
    for (int x = 0; x < 13; ++x) row[x * 3] = static_cast<std::uint8_t>(0x40 + x * 7 + y);
  }
  // Starts 0 to 3 and every right edge up to 13 cover each alignment and run length around the
  // grouping.
  for (int left = 0; left < 4; ++left) {
    for (int right = left + 1; right <= 13; ++right) {
      QImage image = blackImage(13, 2);
      ASSERT_EQ(copyFrameToImage(frame.view(), {left, 0, right, 2}, image),
                (Rect{left, 0, right, 2}));
      for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 13; ++x) {
          const QRgb expected =
              x >= left && x < right ? qRgb(x, y, 0x40 + x * 7 + y) : qRgb(0, 0, 0);
          ASSERT_EQ(image.pixel(x, y), expected)
              << "columns " << left << "-" << right << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(FrameCopy, ClipsToTheFrameAndTheImage) {
  const TestFrame frame{40, 30};
  QImage image = blackImage(32, 40);

  // x is clipped from -5..100 to the image's 0..32, and y from 20..100 to the frame's 20..30.
  EXPECT_EQ(copyFrameToImage(frame.view(), {-5, 20, 100, 100}, image), (Rect{0, 20, 32, 30}));
  EXPECT_EQ(image.pixel(31, 29), qRgb(31, 29, 0x80));
  EXPECT_EQ(image.pixel(0, 30), qRgb(0, 0, 0));
}

TEST(FrameCopy, RefusesAFrameWhoseBytesAreTooFew) {
  TestFrame frame{16, 16};
  // One byte short of stride times height: the copy is refused and the image is left untouched.
  frame.bytes.resize(frame.bytes.size() - 1);
  QImage image = blackImage(16, 16);

  EXPECT_TRUE(copyFrameToImage(frame.view(), {0, 0, 16, 16}, image).empty());
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace morvanta
